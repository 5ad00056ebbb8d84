// Finding a field line in a document's range of print-data lines: first line
// wins, the header line is never searched, rewritten lines are seen, and the
// index keeps the same small memory for a return of any size.
#include "mefgen/common/field_index.h"

#include <gtest/gtest.h>

#include <string>

#include "mefgen/common/print_lines.h"

namespace mefgen {
namespace {

// The value stands from position 6, or 7 for numbers from 1000 on.
std::string FieldLine(long field, const std::string& value) {
  std::string number = std::to_string(field);
  number.resize(field > 999 ? 5 : 4, ' ');
  return "F" + number + value;
}

// `documents` documents of a header line and `fields` field lines each,
// numbered `first_field` on; document d's header line is slot d * (fields + 1).
PrintLines Documents(long documents, long fields, long first_field) {
  PrintLines lines;
  long slot = 0;
  for (long d = 0; d < documents; ++d) {
    lines.Store(slot++, "00000001FRM   1000");
    for (long f = 0; f < fields; ++f) {
      lines.Store(slot++, FieldLine(first_field + f, std::to_string(d)));
    }
  }
  return lines;
}

TEST(FieldIndex, FindsTheFirstFieldLineAfterTheHeader) {
  PrintLines lines;
  lines.Store(0, FieldLine(12, "header is not searched"));
  lines.Store(1, FieldLine(12, "first"));
  lines.Store(2, FieldLine(12, "second"));
  lines.Store(3, FieldLine(4000, "large"));
  lines.Store(4, "F0012 leading zeros");
  FieldIndex index;
  EXPECT_EQ(1, index.FindFieldLine(lines, 0, 4, 12));
  EXPECT_EQ(2, index.FindFieldLine(lines, 1, 4, 12));
  EXPECT_EQ(3, index.FindFieldLine(lines, 0, 4, 4000));
  EXPECT_EQ(-1, index.FindFieldLine(lines, 0, 2, 4000));  // past the range
  EXPECT_EQ(-1, index.FindFieldLine(lines, 0, 4, 13));
  EXPECT_EQ(-1, index.FindFieldLine(lines, 4, 4, 12));  // an empty range
  EXPECT_EQ(4, index.FindFieldLine(lines, 3, 9, 12));   // slots past the lines are empty
}

// More documents than the index keeps, searched in turn and then again.
TEST(FieldIndex, AnswersAlikeAfterARangeWasLetGo) {
  constexpr long kDocuments = 3 * FieldIndex::kRangesKept;
  PrintLines lines = Documents(kDocuments, 3, 10);
  FieldIndex index;
  for (int round = 0; round < 2; ++round) {
    for (long d = 0; d < kDocuments; ++d) {
      const long header = d * 4;
      SCOPED_TRACE("document " + std::to_string(d));
      EXPECT_EQ(header + 2, index.FindFieldLine(lines, header, header + 3, 11));
      EXPECT_EQ(header + 1, index.FindFieldLine(lines, header, header + 3, 10));
      // A cross-document spec in between: the summary, the first document.
      EXPECT_EQ(3, index.FindFieldLine(lines, 0, 3, 12));
    }
  }
}

TEST(FieldIndex, SeesARewrittenLine) {
  PrintLines lines = Documents(1, 2, 10);
  FieldIndex index;
  EXPECT_EQ(1, index.FindFieldLine(lines, 0, 2, 10));
  lines.Overwrite(1, 2, "77");  // F10 becomes F77
  EXPECT_EQ(-1, index.FindFieldLine(lines, 0, 2, 10));
  EXPECT_EQ(1, index.FindFieldLine(lines, 0, 2, 77));
}

// A field is told missing without a lookup only where the lookup would not
// find it: in the range asked for last, and not after a line was rewritten.
TEST(FieldIndex, KnownMissingOnlyWhereTheLookupFindsNothing) {
  PrintLines lines = Documents(2, 2, 10);  // F10 and F11 in slots 1-2 and 4-5
  FieldIndex index;
  EXPECT_EQ(-1, index.FindFieldLine(lines, 0, 2, 12));
  EXPECT_TRUE(index.KnownMissing(lines, 0, 2, 12));
  EXPECT_TRUE(index.KnownMissing(lines, 0, 2, 4000));
  EXPECT_TRUE(index.KnownMissing(lines, 3, 3, 10));  // an empty range
  EXPECT_FALSE(index.KnownMissing(lines, 0, 2, 10));
  EXPECT_FALSE(index.KnownMissing(lines, 3, 5, 12));     // not the range asked for last
  EXPECT_FALSE(index.KnownMissing(lines, 0, 2, 12.5f));  // not kept by its number
  lines.Overwrite(2, 2, "12");                           // F11 becomes F12
  EXPECT_FALSE(index.KnownMissing(lines, 0, 2, 12));
  EXPECT_EQ(2, index.FindFieldLine(lines, 0, 2, 12));
}

// The answer for a spec of one to three digits, told without a conversion,
// is the answer for the same number as a float: in the range asked for
// last, in another range, in an empty one, and after a line was rewritten.
TEST(FieldIndex, KnownMissingWholeAgreesWithKnownMissing) {
  PrintLines lines = Documents(2, 3, 998);  // F998 to F1000 in slots 1-3 and 5-7
  lines.Store(8, FieldLine(0, "zero"));
  FieldIndex index;
  index.FindFieldLine(lines, 0, 3, 1);
  auto expect_agreement = [&](long first, long last) {
    for (unsigned field = 0; field <= 999; ++field) {
      SCOPED_TRACE("field " + std::to_string(field));
      const bool whole = index.KnownMissingWhole(lines, first, last, field);
      EXPECT_EQ(index.KnownMissing(lines, first, last, static_cast<float>(field)), whole);
      if (whole) {
        EXPECT_EQ(-1, FieldIndex(index).FindFieldLine(lines, first, last, field));
      }
    }
  };
  expect_agreement(0, 3);
  expect_agreement(4, 8);  // not the range asked for last
  expect_agreement(3, 3);  // an empty range
  index.FindFieldLine(lines, 4, 8, 1);
  expect_agreement(4, 8);
  lines.Overwrite(5, 2, "7  ");  // F998 becomes F7
  expect_agreement(4, 8);
  index.FindFieldLine(lines, 4, 8, 1);
  expect_agreement(4, 8);
  EXPECT_FALSE(index.KnownMissingWhole(lines, 4, 8, 7));
  EXPECT_TRUE(index.KnownMissingWhole(lines, 4, 8, 998));
}

// 20,000 one-field documents whose field number is near 4,000 once kept a
// table of 32 KB each for the rest of the run (650 MB in all).
TEST(FieldIndex, MemoryDoesNotGrowWithTheDocuments) {
  constexpr long kDocuments = 20000;
  PrintLines lines = Documents(kDocuments, 1, 4000);
  FieldIndex index;
  for (long d = 0; d < kDocuments; ++d) {
    ASSERT_EQ(d * 2 + 1, index.FindFieldLine(lines, d * 2, d * 2 + 1, 4000));
  }
  EXPECT_LT(index.HeldBytes(), 1u << 20);
}

}  // namespace
}  // namespace mefgen
