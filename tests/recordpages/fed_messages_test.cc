// The federal e-file refusals: exact texts, line ends, the reject codes, and the
// bound of the library's message buffers.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "recordpages/fed/fedpages.h"

namespace {

// Checks the two refusal messages of the federal record page against texts rebuilt here
// independently. Small helpers select a record, ask for the message and return it as a
// std::string, which the tests compare with the expected wording for that record and copy number.
// The copying matters because each message builder reuses one buffer across calls and objects.
// Further tests cover that sharing, the cut at the buffer's end and records outside the table.
constexpr std::size_t kBufferSize = 256;

// Lines are joined with CR LF and the last one has no line end. The reject code is a parameter
// because it depends on the record.
std::string NameControlText(const std::string& first_line, const std::string& code) {
  return first_line + "\r\n" +
         "e-file name control is missing on one or more worksheets.\r\n"
         "Please view all worksheets on the above mentioned form\r\n"
         "to compute the e-file name control for those worksheets.\r\n"
         "IRS Error Reject Code: " +
         code +
         "\r\n"
         "IRS file will not be created.";
}

// Unlike the name-control text, the reject code here is the same for every record tested.
std::string EmployerAddressText(const std::string& first_line) {
  return first_line + "\r\n" +
         "Employer address must be entered.\r\n"
         "Error Reject Code: 0123\r\n"
         "IRS file will not be created.";
}

// Returning std::string copies the text before the next NMCerror call overwrites the shared
// buffer.
std::string NMC(int record, int copy) {
  CFEDRecordPage page;
  page.Set(record, 1);
  return page.NMCerror(copy);
}

std::string EAD(int record, int copy) {
  CFEDRecordPage page;
  page.Set(record, 1);
  return page.EADerror(copy);
}

TEST(FedMessages, NameControlTexts) {
  struct Case {
    int record;
    int copy;
    const char* first_line;
    const char* code;
  };
  // clang-format off
  const Case cases[] = {
      {1, 1, "Form 1040  ", "0066"},
      {26, 2, "Form 2441  ", "0296"},
      {70, 1, "Form 8863  ", "0381"},
      {13, 4, "Schedule EIC", "0000"},
      {61, 3, "Form 8814   Copy:3", "0000"},   // only Form 8814 names its copy
      {61, -2, "Form 8814   Copy:-2", "0000"},
      {84, 9, "Form W-2   ", "0000"},
      {24, 1, "Form 2210F ", "0000"},
      {9, 1, "Form SCH  D", "0000"},          // the id from its seventh character on
      {0, 1, "Form BLANK ", "0000"},
      {93, 1, "Form       ", "0000"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(NMC(c.record, c.copy), NameControlText(c.first_line, c.code)) << c.record;
  }
}

TEST(FedMessages, EmployerAddressTexts) {
  struct Case {
    int record;
    int copy;
    const char* first_line;
  };
  // The first line is the whole twelve-character record id, padding included, then " Copy:" and
  // the number. "FRM   W-2   " therefore yields four blanks before "Copy".
  const Case cases[] = {
      {84, 2, "FRM   W-2    Copy:2"},
      {85, 50, "FRM   W-2G   Copy:50"},
      {18, 0, "FRM   1099R  Copy:0"},
      {13, 1, "SCHEIC1040   Copy:1"},
      {84, INT_MIN, "FRM   W-2    Copy:-2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EAD(c.record, c.copy), EmployerAddressText(c.first_line)) << c.record;
  }
}

TEST(FedMessages, EachBuilderKeepsOneSharedBuffer) {
  CFEDRecordPage first;
  CFEDRecordPage second;
  first.Set(1, 1);
  second.Set(84, 1);
  char* name_control = first.NMCerror(1);
  // Both sides are char pointers, so this compares addresses, not text. The call also replaces the
  // text behind name_control with the one for record 84.
  EXPECT_EQ(second.NMCerror(2), name_control);
  EXPECT_EQ(second.EADerror(1), second.EADerror(2));
  EXPECT_NE(second.EADerror(1), name_control);
  // A new call rebuilds the text in place.
  EXPECT_EQ(std::string(name_control), NameControlText("Form W-2   ", "0000"));
}

// The longest text, Form 8814 with a five-character copy number, fills the buffer
// but for its terminating zero; longer copy numbers are cut, never written past it.
TEST(FedMessages, NameControlTextStaysInsideItsBuffer) {
  const std::string longest = NMC(61, 12345);
  EXPECT_EQ(longest, NameControlText("Form 8814   Copy:12345", "0000"));
  // The first line is 22 characters here, and the whole text comes to 255, leaving one byte for
  // the terminating zero.
  EXPECT_EQ(longest.size(), kBufferSize - 1);

  // -12345 is one character too long, so only the final period is lost. INT_MIN prints as eleven
  // characters, six over, and the text ends in "be cr".
  for (int copy : {-12345, 123456, INT_MAX, INT_MIN}) {
    const std::string full = NameControlText("Form 8814   Copy:" + std::to_string(copy), "0000");
    const std::string cut = NMC(61, copy);
    EXPECT_LE(cut.size(), kBufferSize - 1) << copy;
    EXPECT_EQ(cut, full.substr(0, kBufferSize - 1)) << copy;
  }
}

TEST(FedMessages, RecordOutsideTheTableNamesNoForm) {
  // These records have no id, so the form name drops out while the fixed words around it stay.
  for (int record : {-1, 94, INT_MIN, INT_MAX}) {
    EXPECT_EQ(NMC(record, 1), NameControlText("Form ", "0000")) << record;
    EXPECT_EQ(EAD(record, 1), EmployerAddressText(" Copy:1")) << record;
  }
}

}  // namespace
