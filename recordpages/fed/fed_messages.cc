// The federal e-file refusals that the host shows when a return cannot be
// written: a missing name control and a missing employer address.
#include <cstdarg>
#include <cstdio>

#include "recordpages/fed/fedpages.h"

namespace {

// One buffer per message, shared by all objects; each call rebuilds its text.
constexpr int kMessageSize = 256;
char nmc_buffer[kMessageSize];
char ead_buffer[kMessageSize];

constexpr int kSchEIC = 13;
constexpr int kFrm8814 = 61;

// The reject code the IRS gives for a missing name control on this record.
const char* NameControlRejectCode(int record) {
  switch (record) {
    case 1:
      return "0066";  // RET   1040
    case 26:
      return "0296";  // FRM   2441
    case 70:
      return "0381";  // FRM   8863
    default:
      return "0000";
  }
}

// Builds a message in one of the buffers. A copy number of more than five
// characters would not fit; the text is then cut at the end of the buffer.
__attribute__((format(printf, 2, 3))) char* BuildMessage(char (&buffer)[kMessageSize],
                                                         const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, kMessageSize, format, args);
  va_end(args);
  return buffer;
}

// A record outside the table has no id; the message then names none.
const char* RecordId(const CFEDRecordPage& page) {
  const char* id = page.GetRecordIDFormNumberString();
  return id ? id : "";
}

}  // namespace

char* CFEDRecordPage::NMCerror(int copy) const {
  // The first line names the form by its record id from the seventh character on;
  // only Form 8814, filed once per child, also names the copy.
  const char* id = RecordId(*this);
  const char* form = *id ? id + 6 : id;
  char first[32];
  if (nRecord == kSchEIC) {
    std::snprintf(first, sizeof first, "Schedule EIC");
  } else if (nRecord == kFrm8814) {
    std::snprintf(first, sizeof first, "Form %s Copy:%d", form, copy);
  } else {
    std::snprintf(first, sizeof first, "Form %s", form);
  }
  return BuildMessage(nmc_buffer,
                      "%s\r\n"
                      "e-file name control is missing on one or more worksheets.\r\n"
                      "Please view all worksheets on the above mentioned form\r\n"
                      "to compute the e-file name control for those worksheets.\r\n"
                      "IRS Error Reject Code: %s\r\n"
                      "IRS file will not be created.",
                      first, NameControlRejectCode(nRecord));
}

char* CFEDRecordPage::EADerror(int copy) const {
  return BuildMessage(ead_buffer,
                      "%s Copy:%d\r\n"
                      "Employer address must be entered.\r\n"
                      "Error Reject Code: 0123\r\n"
                      "IRS file will not be created.",
                      RecordId(*this), copy);
}
