// Looking documents up by name and by record id: the index built once the
// table is ordered must answer exactly as walking rows 1 to docCount does
// (first match, every match in row order, statements where ordering put
// them), and a table that changed since, or was never indexed, is walked.
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "mefgen/common/doc_table.h"
#include "mefgen/common/text_rules.h"
#include "tests/driver/print_pages.h"

namespace mefgen {
namespace {

using testing::ClassHeader;
using testing::LoadedPrintData;
using testing::LoadLines;
using testing::PageHeader;
using testing::StatementHeader;

// A statement whose header line carries another record id at 16-21.
std::string StatementWithRecordId(const std::string& id, const std::string& record_id,
                                  const std::string& key) {
  return "00000001" + id + " " + record_id + " " + key + "**TITLE";
}

// Rows after ordering (file order in brackets):
//   1 RET1040, 2 SCHA, 3 SCHA (copy 2), 4 FRM8863, 5 FRM8863 (repeated page),
//   6 STM101 key 1.05 [5th statement, record id STM134],
//   7 STM012 key 1.1 [2nd], 8 STM038 key 1.15 [3rd], 9 STM038 key 1.2 [1st],
//   10 STM100 key 1.3 [4th, record id STM134], 11 SUM.
const LoadedPrintData& OrderedReturn() {
  static const LoadedPrintData loaded = [] {
    std::vector<std::string> file = {"HDR", "#"};
    for (const std::string& header : {
             PageHeader("RET   1040"),
             PageHeader("SCH  A1040"),
             PageHeader("SCH  A1040", '1', "2"),
             PageHeader("FRM   8863", '1'),
             PageHeader("FRM   8863", '1'),
             StatementHeader("STM038", "1.2000"),
             StatementHeader("STM012", "1.1000"),
             StatementHeader("STM038", "1.1500"),
             StatementWithRecordId("STM100", "STM134", "1.3000"),
             StatementWithRecordId("STM101", "STM134", "1.0500"),
             ClassHeader("SUM"),
         }) {
      file.push_back(header);
      file.push_back("F1   1#");
    }
    return LoadLines(file);
  }();
  return loaded;
}

std::vector<long> RowsNamed(const DocTable& table, const std::string& name) {
  std::vector<long> rows;
  table.ForEachRowNamed(name, [&rows](long r) {
    rows.push_back(r);
    return false;
  });
  return rows;
}

// What AppendRowNumbers appends to a list that holds something already.
std::string RowNumbers(const DocTable& table, const std::string& name, bool first_only) {
  std::string list = "7 ";
  table.AppendRowNumbers(name, first_only, list);
  return list;
}

std::string RowNumbersByHand(const DocTable& table, const std::vector<long>& rows,
                             bool first_only) {
  std::string list = "7 ";
  for (long r : rows) {
    list += NumberText(table.rows[r].docNumber) + " ";
    if (first_only) break;
  }
  return list;
}

struct NameCase {
  const char* what;
  std::string name;
  std::vector<long> rows;
};

class DocIndexByName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DocIndexByName, AnswersAsTheWalkDoes) {
  const NameCase& c = GetParam();
  const LoadedPrintData& loaded = OrderedReturn();
  DocTable indexed = loaded.table;
  indexed.IndexRows(loaded.lines);
  const DocTable& walked = loaded.table;
  const long first = c.rows.empty() ? -1 : c.rows.front();

  EXPECT_EQ(c.rows, RowsNamed(indexed, c.name));
  EXPECT_EQ(c.rows, RowsNamed(walked, c.name));
  EXPECT_EQ(first, indexed.FirstRowNamed(c.name));
  EXPECT_EQ(first, walked.FirstRowNamed(c.name));
  for (bool first_only : {false, true}) {
    SCOPED_TRACE(first_only ? "first only" : "every row");
    EXPECT_EQ(RowNumbersByHand(walked, c.rows, first_only),
              RowNumbers(indexed, c.name, first_only));
    EXPECT_EQ(RowNumbersByHand(walked, c.rows, first_only), RowNumbers(walked, c.name, first_only));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, DocIndexByName,
    ::testing::Values(NameCase{"OneRow", "RET1040", {1}}, NameCase{"TwoCopies", "SCHA", {2, 3}},
                      NameCase{"MergedFormRows", "FRM8863", {4, 5}},
                      NameCase{"StatementsWhereOrderingPutThem", "STM038", {8, 9}},
                      NameCase{"NoSuchDocument", "STM999", {}},
                      NameCase{"TheHeaderRowIsNeverLookedUp", "", {}},
                      NameCase{"NamesAreComparedExactly", "sCHA", {}}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.what); });

TEST(DocIndex, FirstRowWithRecordIdAfterOrdering) {
  const LoadedPrintData& loaded = OrderedReturn();
  DocTable indexed = loaded.table;
  indexed.IndexRows(loaded.lines);
  for (const DocTable* table : std::initializer_list<const DocTable*>{&indexed, &loaded.table}) {
    EXPECT_EQ(6, table->FirstRowWithRecordId("STM134", loaded.lines));
    EXPECT_EQ(7, table->FirstRowWithRecordId("STM012", loaded.lines));
    EXPECT_EQ(8, table->FirstRowWithRecordId("STM038", loaded.lines));
    EXPECT_EQ(-1, table->FirstRowWithRecordId("STM999", loaded.lines));
  }
}

TEST(DocIndex, VisitStopsWhenAsked) {
  const LoadedPrintData& loaded = OrderedReturn();
  DocTable indexed = loaded.table;
  indexed.IndexRows(loaded.lines);
  int visits = 0;
  indexed.ForEachRowNamed("SCHA", [&visits](long) { return ++visits == 1; });
  EXPECT_EQ(1, visits);
}

// Rows past docCount (a page merged into the row before leaves its row
// behind) and a docCount past the rows are no rows to look up.
TEST(DocIndex, LooksOnlyAtRowsOneToDocCount) {
  PrintLines lines;
  DocTable table;
  table.rows.resize(4);
  table.rows[1].docName = "FRM8863";
  table.rows[2].docName = "SCHA";
  table.rows[3].docName = "FRM8863";  // merged away
  table.docCount = 2;
  for (bool index : {false, true}) {
    if (index) table.IndexRows(lines);
    EXPECT_EQ((std::vector<long>{1}), RowsNamed(table, "FRM8863"));
  }
  table.docCount = 9;  // more than the table holds
  EXPECT_EQ((std::vector<long>{1, 3}), RowsNamed(table, "FRM8863"));
  table.IndexRows(lines);
  EXPECT_EQ((std::vector<long>{1, 3}), RowsNamed(table, "FRM8863"));
}

// A return of many documents: names share slots of the index and pass each
// other by, and every name still finds its own rows, in row order.
TEST(DocIndex, ManyNamesAnswerAsTheWalkDoes) {
  PrintLines lines;
  DocTable table;
  constexpr long kNames = 700;
  table.rows.resize(1);
  for (long copy = 0; copy < 3; ++copy) {
    for (long n = copy; n < kNames; n += copy + 1) {
      const float number = static_cast<float>(table.rows.size()) + 0.5f;
      table.rows.push_back(DocRow{"FRM" + std::to_string(n), 0, 0, 1, number});
    }
  }
  table.docCount = static_cast<long>(table.rows.size()) - 1;
  DocTable indexed = table;
  indexed.IndexRows(lines);
  for (long n = 0; n < kNames + 50; ++n) {
    const std::string name = "FRM" + std::to_string(n);
    SCOPED_TRACE(name);
    EXPECT_EQ(RowsNamed(table, name), RowsNamed(indexed, name));
    EXPECT_EQ(RowNumbers(table, name, false), RowNumbers(indexed, name, false));
  }
}

// An index describes the table it was built for; once rows are added the
// table is walked again.
TEST(DocIndex, TableChangedSinceIndexingIsWalked) {
  const LoadedPrintData& loaded = OrderedReturn();
  DocTable table = loaded.table;
  table.IndexRows(loaded.lines);
  table.rows.push_back(DocRow{"STM777", 0, 0, 1, 12});
  table.docCount += 1;
  EXPECT_EQ(static_cast<long>(table.rows.size()) - 1, table.FirstRowNamed("STM777"));
}

// A row renumbered after indexing is written with its number as it is now.
TEST(DocIndex, RenumberedRowIsWrittenAsItIsNow) {
  const LoadedPrintData& loaded = OrderedReturn();
  DocTable table = loaded.table;
  table.IndexRows(loaded.lines);
  table.rows[3].docNumber = 41;
  EXPECT_EQ(RowNumbersByHand(table, {2, 3}, false), RowNumbers(table, "SCHA", false));
  EXPECT_EQ(RowNumbersByHand(table, {2}, true), RowNumbers(table, "SCHA", true));
  EXPECT_TRUE(RowNumbers(table, "SCHA", false).ends_with(" 41 "));
}

// A row is found only from 0 to the last row there is.
TEST(DocTableFind, FindsOnlyRowsThereAre) {
  DocTable table;
  table.rows.resize(3);
  EXPECT_EQ(&table.rows[0], table.Find(0));
  EXPECT_EQ(&table.rows[2], table.Find(2));
  for (long r :
       {-1L, 3L, kNoRow, std::numeric_limits<long>::max(), std::numeric_limits<long>::min()}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(nullptr, table.Find(r));
  }
  table.rows.clear();
  EXPECT_EQ(nullptr, table.Find(0));
}

}  // namespace
}  // namespace mefgen
