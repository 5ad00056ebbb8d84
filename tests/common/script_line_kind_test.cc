// What a script line is: the quick test for one kind answers as the full
// reading of the line does, for every kind and for lines at the edges of
// each (empty, one character, a directive character unknown, codes around
// 64 and above 127).
#include "mefgen/common/script_line_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace mefgen {
namespace {

struct NamedKind {
  LineKind kind;
  const char* name;
};

// clang-format off
constexpr NamedKind kAllKinds[] = {
    {LineKind::kElement, "element"},        {LineKind::kAttribute, "attribute"},
    {LineKind::kBoolean, "boolean"},        {LineKind::kGroupStart, "group start"},
    {LineKind::kGroupEnd, "group end"},     {LineKind::kEnd, "end"},
    {LineKind::kInclude, "include"},        {LineKind::kNoValue, "no value"},
    {LineKind::kReference, "reference"},    {LineKind::kCrossDocument, "cross-document"},
    {LineKind::kOther, "other"},
};
// clang-format on

TEST(ScriptLineKind, IsKindAnswersAsKindOf) {
  const std::string lines[] = {
      "",        "&",   "&a", "&aName", "&b",     "&cGrp",     "&eGrp",
      "&f",      "&f ", "&g", "&n",     "&r1",    "&xRET5",    "&z",
      "&A",      "& a", "a&", "AAmt",   "@",      "A",         "5",
      "\"lit\"", " &a", "#",  "\x80",   "\xff&a", {'&', '\0'}, {'&', 'a', '\0'},
  };
  for (const std::string& line : lines) {
    for (const NamedKind& k : kAllKinds) {
      SCOPED_TRACE("line \"" + line + "\", kind " + k.name);
      EXPECT_EQ(KindOf(line) == k.kind, IsKind(line, k.kind));
    }
  }
}

TEST(ScriptLineKind, ADirectiveIsToldByItsFirstTwoCharacters) {
  EXPECT_TRUE(IsKind("&aName", LineKind::kAttribute));
  EXPECT_TRUE(IsKind("&b", LineKind::kBoolean));
  EXPECT_FALSE(IsKind("&", LineKind::kAttribute));
  EXPECT_FALSE(IsKind("AAmt", LineKind::kAttribute));
  EXPECT_TRUE(IsKind("AAmt", LineKind::kElement));
  EXPECT_TRUE(IsKind("&z", LineKind::kOther));
}

}  // namespace
}  // namespace mefgen
