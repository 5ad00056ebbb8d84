// The federal statement-header table: which statements are used, the layout of
// every header text, the joining flags and the entries the print data relies on.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <string>

#include "recordpages/fed/fedpages.h"

namespace {

// Holds the STMHeader table to number sets kept here. kUsed says which slots are filled and drives
// the loops over single entries, while kJoined, kBlankPoint and kTrailingBlank choose which form
// of the text a number must have. Apart from the null check in UsedEntries, the tests build
// strings straight from the table's pointers, so a number belongs in kUsed only when its entry has
// both texts. A new statement therefore needs its number here, the counts raised, and its number
// in the other sets where its text calls for it.
const std::set<int> kUsed = {
    1,   2,   5,   6,   7,   8,   11,  13,  16,  19,  20,  21,  22,  23,  24,  25,  26,  30,
    31,  32,  34,  35,  38,  41,  43,  45,  46,  48,  50,  51,  52,  53,  54,  55,  56,  57,
    58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  70,  71,  72,  73,  74,  76,  77,  79,
    80,  81,  82,  83,  84,  87,  88,  89,  94,  95,  96,  98,  99,  100, 101, 102, 103, 104,
    105, 106, 107, 108, 109, 110, 111, 112, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,
    124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141,
    144, 146, 148, 150, 151, 152, 153, 154, 155, 157, 158, 160, 161, 162, 163, 164, 165, 166,
    167, 168, 169, 173, 174, 175, 177, 178, 179, 180, 181, 187, 188, 197, 198, 201, 202, 203,
    205, 208, 211, 212, 213, 214, 216, 217, 226, 227, 228, 229, 230, 233, 234, 235, 236, 238,
    240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250};

const std::set<int> kJoined = {1,   13,  30,  31,  32,  54,  55,  56,  57,  58,  59,  60,
                               61,  62,  63,  64,  65,  66,  70,  71,  76,  82,  83,  88,
                               100, 102, 103, 104, 106, 108, 112, 135, 138, 150, 151, 154,
                               155, 161, 174, 175, 177, 178, 179, 180, 188, 197, 198, 201,
                               202, 203, 205, 211, 212, 213, 216, 217, 227, 228, 230, 238};

// The two statements whose ordering key has a blank in place of its point.
const std::set<int> kBlankPoint = {241, 242};

// The statements whose title ends in a blank.
const std::set<int> kTrailingBlank = {129, 130, 131};

TEST(FedStmHeader, UsedEntries) {
  // A std::set drops a repeated number silently, so the sizes catch a slip in editing the lists
  // themselves.
  EXPECT_EQ(kUsed.size(), 173u);
  EXPECT_EQ(kJoined.size(), 60u);
  // Reads slots 0 to 255, so the table needs at least 256 entries; an unused number must have both
  // pointers null, not empty texts.
  for (int n = 0; n < 256; ++n) {
    const STMHeaderEntry& entry = STMHeader[n];
    if (kUsed.count(n)) {
      EXPECT_NE(entry.pszHeader, nullptr) << n;
      EXPECT_NE(entry.pszGroup, nullptr) << n;
    } else {
      EXPECT_EQ(entry.pszHeader, nullptr) << n;
      EXPECT_EQ(entry.pszGroup, nullptr) << n;
    }
  }
}

TEST(FedStmHeader, HeaderTextLayout) {
  for (int n : kUsed) {
    const std::string header = STMHeader[n].pszHeader;
    char id[8];
    // Zero-padded to three digits: 7 gives STM007, six characters and the end mark in a buffer of
    // eight.
    std::snprintf(id, sizeof id, "STM%03d", n);
    // Sixteen is id 6, blank 1, key 6, flag 2 and one title character. The fixed offsets below,
    // title[0] and title.back() need that much, so a shorter text ends the test here.
    ASSERT_GE(header.size(), 16u) << n;
    EXPECT_EQ(header.substr(0, 6), id) << "statement id at 1-6";
    EXPECT_EQ(header[6], ' ') << n;

    const std::string key = header.substr(7, 6);
    // Statement 241 has the key "0 9999", where the others have the form "0.9999" or "1.1883".
    const char point = kBlankPoint.count(n) ? ' ' : '.';
    EXPECT_TRUE(key[0] == '0' || key[0] == '1') << n << " key " << key;
    EXPECT_EQ(key[1], point) << n << " key " << key;
    for (int i = 2; i < 6; ++i) {
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(key[i]))) << n << " key " << key;
    }
    // Keys that start with 0 all share 9999, so they give no order among themselves; only keys
    // that start with 1 do.
    if (key[0] == '0') {
      EXPECT_EQ(key.substr(2), "9999") << n;
    }

    EXPECT_EQ(header.substr(13, 2), kJoined.count(n) ? "*1" : "**") << n;

    const std::string title = header.substr(15);
    // With the 15 characters before it, a full title makes a 32-character header. "FORM 4562 P2
    // V-A " reaches 17 only with its closing blank.
    EXPECT_LE(title.size(), 17u) << n << " title " << title;
    EXPECT_NE(title[0], ' ') << n;
    // Checks both ways: the blank must be there for the listed numbers and must be absent for the
    // rest.
    EXPECT_EQ(title.back() == ' ', kTrailingBlank.count(n) == 1) << n << " title " << title;
    for (char c : title) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << n;
  }
}

TEST(FedStmHeader, GroupsAreSchemaNames) {
  for (int n : kUsed) {
    const std::string group = STMHeader[n].pszGroup;
    EXPECT_FALSE(group.empty()) << n;
    // For an empty group, group[0] is the string's null character, so this check fails without
    // reading out of range.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(group[0]))) << n << " " << group;
    for (char c : group) {
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << n << " " << group;
    }
  }
}

TEST(FedStmHeader, EntriesThePrintDataRelyOn) {
  struct Case {
    int n;
    const char* header;
    const char* group;
  };
  // Whole texts, compared exactly, where the layout test would accept another key or title of the
  // right shape. Entries 244 to 249 share one group and differ in the page and part of the title.
  const Case cases[] = {
      {1, "STM001 1.1883*1FORM 1040 PAGE 1", "OverseasExtensionStatement"},
      {2, "STM002 0.9999**FORM 1040 PAGE 1", "DependentDetail"},
      {13, "STM013 1.1897*1FORM 1040 SCHD 5", "PaidJointTYEstTaxExplnStmt"},
      {38, "STM038 0.9999**SCHEDULE E PAGE 1", "PropertyRealEstAndRoyaltyGroup"},
      {129, "STM129 0.9999**FORM 4562 P2 V-A ", "MoreThanHalfBusinessUseProp"},
      {130, "STM130 0.9999**FORM 4562 P2 V-A ", "LessThanHalfBusinessUseProp"},
      {131, "STM131 0.9999**FORM 4562 P2 V-B ", "VehicleUsage"},
      {150, "STM150 1.3220*1FORM 5329 PAGE 2", "WaiveTaxOnExcessAccumQRPStmt"},
      {201, "STM201 1.3719*1FORM 8606", "ReturnOfExTradIRAContriStmt"},
      {241, "STM241 0 9999**FORM 8936", "QlfyPlugInElecDriveMtrVehCrGrp"},
      {242, "STM242 0 9999**FORM 8917", "Student"},
      {244, "STM244 0.9999**FORM 8949 P1 I(A)", "CapitalGainAndLossAssetGrp"},
      {245, "STM245 0.9999**FORM 8949 P2 I(B)", "CapitalGainAndLossAssetGrp"},
      {246, "STM246 0.9999**FORM 8949 P3 I(C)", "CapitalGainAndLossAssetGrp"},
      {247, "STM247 0.9999**FORM 8949 P4II(A)", "CapitalGainAndLossAssetGrp"},
      {248, "STM248 0.9999**FORM 8949 P5II(B)", "CapitalGainAndLossAssetGrp"},
      {249, "STM249 0.9999**FORM 8949 P6II(C)", "CapitalGainAndLossAssetGrp"},
      {250, "STM250 1.4654**FORM 8960 LINE 5C", "InterestDispositionStatement"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(STMHeader[c.n].pszHeader, c.header) << c.n;
    EXPECT_STREQ(STMHeader[c.n].pszGroup, c.group) << c.n;
  }
}

// Numbered statements keep distinct ordering keys that rise with the statement
// number, so a run of statements keeps the order of the table.
TEST(FedStmHeader, NumberedStatementKeysRise) {
  std::string previous;
  // The set iterates in ascending order, so the keys are met in statement order. The empty first
  // value of previous sorts before any key.
  for (int n : kUsed) {
    const std::string key = std::string(STMHeader[n].pszHeader).substr(7, 6);
    if (key[0] != '1') continue;
    // Keys of equal width compare as text the way their numbers do: 1.1883 of statement 1 sorts
    // before 1.1897 of statement 13. The strict comparison also rejects a repeated key.
    EXPECT_LT(previous, key) << n;
    previous = key;
  }
}

}  // namespace
