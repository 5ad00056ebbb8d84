// Builds final outputs and PDF files for mefpack's tests.
#include "tests/tools/sample_files.h"

#include <random>
#include <stdexcept>
#include <vector>

namespace {

// Supplies test inputs: SampleFinalOutput collects a return line by line and this helper joins the
// lines, ending each, the last included, with CR LF. WithoutElement and Replaced then alter such a
// text, and they count on one element per line. PdfBytes and MatchesIdPattern stand alone, for
// attachments and for checking the ID.
std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace

std::string SampleFinalOutput(const SampleHeader& h) {
  std::vector<std::string> lines = {
      R"(<?xml version="1.0" encoding="utf-8"?>)",
      R"(<Return returnVersion="2019v5.0" xmlns="http://www.irs.gov/efile" xmlns:efile="http://www.irs.gov/efile">)",
      R"(<ReturnHeader binaryAttachmentCnt="0">)",
      "<ReturnTs>2021-02-15T10:30:00-05:00</ReturnTs>",
      "<TaxYr>" + h.tax_year + "</TaxYr>",
      "<TaxPeriodBeginDt>" + h.period_begin + "</TaxPeriodBeginDt>",
      "<TaxPeriodEndDt>" + h.period_end + "</TaxPeriodEndDt>",
      "<SoftwareId>20201742</SoftwareId>",
  };
  // Without an EFIN the whole group is left out, not written empty, so a run on the default header
  // has to get one from --efin.
  if (h.efin.has_value()) {
    lines.push_back("<OriginatorGrp>");
    lines.push_back("<EFIN>" + *h.efin + "</EFIN>");
    lines.push_back("<OriginatorTypeCd>ERO</OriginatorTypeCd>");
    lines.push_back("</OriginatorGrp>");
  }
  // The braced list needs a single element type, so plain literals are wrapped in std::string to
  // match the concatenated lines.
  for (const std::string& line : {
           "<ReturnTypeCd>" + h.return_type + "</ReturnTypeCd>",
           std::string("<Filer>"),
           "<PrimarySSN>" + h.primary_ssn + "</PrimarySSN>",
           std::string("<NameLine1Txt>JOHN A&#60;SAMPLE</NameLine1Txt>"),
           std::string("<PrimaryNameControlTxt>SAMP</PrimaryNameControlTxt>"),
           std::string("</Filer>"),
           std::string("</ReturnHeader>"),
           std::string(R"(<ReturnData documentCnt="1">)"),
           std::string(R"(<IRS1040 documentId="1">)"),
           std::string("<IndividualReturnFilingStatusCd>1</IndividualReturnFilingStatusCd>"),
           std::string("<WagesSalariesAndTipsAmt>52000</WagesSalariesAndTipsAmt>"),
           std::string("</IRS1040>"),
           std::string("</ReturnData>"),
           std::string("</Return>"),
       })
    lines.push_back(line);
  return Crlf(lines);
}

std::string WithoutElement(const std::string& text, const std::string& element) {
  // Finds only a start tag without attributes, and the first one. A missing element throws, so a
  // test can't go on with an unchanged text by mistake.
  size_t at = text.find("<" + element + ">");
  if (at == std::string::npos) throw std::runtime_error("no element " + element);
  // Cuts from after the previous line feed through this line's own, so its CR goes too and the
  // lines around it stay whole.
  size_t start = text.rfind('\n', at);
  start = start == std::string::npos ? 0 : start + 1;
  size_t end = text.find('\n', at);
  return text.substr(0, start) + text.substr(end + 1);
}

std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("no text " + from);
  return text.substr(0, at) + to + text.substr(at + from.size());
}

std::string PdfBytes(size_t size, unsigned seed) {
  std::string bytes = "%PDF-1.4\n";
  std::mt19937 random(seed);
  while (bytes.size() < size) bytes.push_back(static_cast<char>(random() & 0xFF));
  // Trims when size is below the nine header bytes: size 4 leaves "%PDF".
  bytes.resize(size);
  return bytes;
}

bool MatchesIdPattern(const std::string& id) {
  if (id.size() != 20) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    char c = id[i];
    bool digit = c >= '0' && c <= '9';
    // Positions 0 to 12 take digits only; 13 to 19 also take lower-case letters, so an upper-case
    // letter fails anywhere.
    if (i < 13 ? !digit : !(digit || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}
