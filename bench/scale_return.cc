// The generated return of the scaling benchmark (see scale_return.h).
//
// Document 1 is the return (RET1040), documents 2 to N are forms named
// FRMX0002 ... FRMX9999 (then FRMY...), each with its own script. A script
// walks some 240 value specs over field numbers 1 to 200, of which the page
// prints every fifth; it writes ten groups whose start tags refer to other
// documents ("&r"), embeds the return's one statement (an include), and
// reads one field of the summary ("&x"). After the forms come the statement
// (not numbered, so written only where it is embedded) and the summary.
#include "bench/scale_return.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace mefgen::bench {

namespace {

namespace fs = std::filesystem;

constexpr long kFieldSpacing = 5;
constexpr long kScriptFields = kPrintedFields * kFieldSpacing;
constexpr long kGroupEvery = 48;  // script lines between the starts of two groups

// clang-format off
const char* const kHeaderSection[] = {
    "E-FILE RETURN HEADER",
    "F10  2020",
    "F11  2020-01-01",
    "F12  2020-12-31",
    "F13  1040",
    "F20  20201742",
    "F30  400011234",
    "F31  JOHN A<SAMPLE",
    "F32  SAMP",
    "F33  100 MAIN STREET",
    "F34  ANYTOWN",
    "F35  CA",
    "F36  90001",
    "F40  192.168.10.20",
    "#",
};
const char* const kHeaderScript[] = {
    "&cReturnHeader",
    "ReturnTs", "\"2021-02-15T10:30:00-05:00\"",
    "TaxYr", "10",
    "TaxPeriodBeginDt", "11",
    "TaxPeriodEndDt", "12",
    "SoftwareId", "20",
    "ReturnTypeCd", "13",
    "&cFiler",
    "PrimarySSN", "30",
    "NameLine1Txt", "31",
    "PrimaryNameControlTxt", "32",
    "&cUSAddress",
    "AddressLine1Txt", "33",
    "CityNm", "34",
    "StateAbbreviationCd", "35",
    "ZIPCd", "36",
    "&eUSAddress",
    "&eFiler",
    "&cFilingSecurityInformation",
    "&cAtSubmissionCreationGrp",
    "&cIPAddress",
    "IPv4AddressTxt", "40",
    "&eIPAddress",
    "&eAtSubmissionCreationGrp",
    "&eFilingSecurityInformation",
    "&eReturnHeader",
    "&f",
};
const char* const kStatementScript[] = {
    "&cBenchStatementGrp",
    "StatementDesc", "1", "20",
    "StatementAmt", "22", "30",
    "&eBenchStatementGrp",
    "&f",
};
// clang-format on

constexpr const char* kStatementId = "STM001";
constexpr long kStatementDataLines = 3;

// Form number (positions 15-19 of the header line) of document d >= 2.
std::string FormNumber(long d) {
  std::string digits = std::to_string(d % 10000);
  return std::string(1, static_cast<char>('X' + d / 10000)) + std::string(4 - digits.size(), '0') +
         digits;
}

std::string DocumentName(long d) { return d == 1 ? "RET1040" : "FRM" + FormNumber(d); }

std::string HeaderLine(long d) {
  if (d == 1) return "00000001RET   1040     1           1";
  return "00000001FRM   " + FormNumber(d) + "    1           1";
}

std::string FieldLine(long field, const std::string& value) {
  std::string number = std::to_string(field);
  number.resize(4, ' ');
  return "F" + number + value;
}

std::string FieldValue(long d, long field) {
  long amount = (d * 7919 + field * 131) % 1000000;
  return field % 3 == 0 ? std::to_string(amount) + "  " : std::to_string(amount);
}

std::vector<std::string> PrintData(long documents) {
  std::vector<std::string> lines(std::begin(kHeaderSection), std::end(kHeaderSection));
  for (long d = 1; d <= documents; ++d) {
    lines.push_back(HeaderLine(d));
    lines.push_back("FORM " + DocumentName(d) + " PAGE 1");
    for (long f = 1; f <= kPrintedFields; ++f) {
      lines.push_back(FieldLine(f * kFieldSpacing, FieldValue(d, f * kFieldSpacing)));
    }
    lines.push_back("#");
  }
  lines.push_back("00000001STM001 STM001 0.0001**BENCH STATEMENT");
  lines.push_back("DESCRIPTION          AMOUNT");
  for (long k = 1; k <= kStatementDataLines; ++k) {
    lines.push_back("D              PROPERTY NUMBER " + std::to_string(k) + "    " +
                    std::to_string(1000 * k));
  }
  lines.back() += "#";
  lines.push_back("00000001SUM            1           1");
  lines.push_back("RETURN SUMMARY");
  lines.push_back("F1   1503");
  lines.push_back("#");
  return lines;
}

// The script of document d of a return of `documents`.
std::vector<std::string> DocumentScript(long d, long documents) {
  const std::string element = d == 1 ? "IRS1040" : "IRSBench" + FormNumber(d);
  std::vector<std::string> lines = {"&c" + element};
  long spec = 0;
  auto next_field = [&spec] { return std::to_string(spec++ % kScriptFields + 1); };
  const long body_end = kScriptLinesPerDocument - 2;  // before the end tag and "&f"
  bool included = false;
  bool summed = false;
  while (static_cast<long>(lines.size()) < body_end) {
    const long room = body_end - static_cast<long>(lines.size());
    if (lines.size() % kGroupEvery == 1 && room >= 12) {
      // A group that refers to an earlier document and a later one; one of
      // its fields is always printed, so it is written.
      long other = lines.size() % (2 * kGroupEvery) == 1 ? (d + documents - 2) % documents + 1
                                                         : d % documents + 1;
      lines.push_back("&cBenchGroupGrp");
      lines.push_back("&areferenceDocumentId");
      lines.push_back("&r" + DocumentName(other));
      for (int k = 0; k < 4; ++k) {
        lines.push_back("GroupMemberAmt" + std::to_string(k));
        lines.push_back(k == 0 ? std::to_string(kFieldSpacing * (1 + spec % kPrintedFields))
                               : next_field());
      }
      lines.push_back("&eBenchGroupGrp");
    } else if (!included && lines.size() > 240 && room >= 2) {
      lines.push_back("&g");
      lines.push_back(std::string("\"") + kStatementId + "\"");
      included = true;
    } else if (!summed && lines.size() > 400 && room >= 2) {
      lines.push_back("SummaryRefundAmt");
      lines.push_back("&xSUM1");
      summed = true;
    } else if (room >= 2) {
      lines.push_back("BenchElement" + std::to_string(spec) + "Amt");
      lines.push_back(next_field());
    } else {
      lines.push_back("&n");
    }
  }
  lines.push_back("&e" + element);
  lines.push_back("&f");
  return lines;
}

long WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  long bytes = 0;
  for (const std::string& line : lines) {
    out << line << "\r\n";
    bytes += static_cast<long>(line.size()) + 2;
  }
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
  return bytes;
}

template <size_t N>
std::vector<std::string> Lines(const char* const (&table)[N]) {
  return std::vector<std::string>(std::begin(table), std::end(table));
}

}  // namespace

ScaleReturn WriteScaleReturn(const std::string& folder, long documents) {
  if (documents < 1 || documents > 39999) throw std::runtime_error("1 to 39999 documents");
  fs::remove_all(folder);
  for (const char* sub : {"", "/PRDATA", "/MEF2020", "/XUS2020", "/E-FILE"}) {
    fs::create_directories(folder + sub);
  }
  ScaleReturn run;
  run.folder = folder;
  run.printDataPath = folder + "/PRDATA/R0001.TXT";
  run.printDataMaster = folder + "/R0001.MASTER";

  auto add_input = [&run](const std::string& path, long bytes) {
    run.inputs.push_back(path);
    run.inputBytes += bytes;
  };
  add_input(folder + "/CURFILE.TXT", WriteLines(folder + "/CURFILE.TXT", {"PRDATA\\R0001.TXT"}));
  run.printDataBytes = WriteLines(run.printDataMaster, PrintData(documents));
  // The run deletes its print data; the floor reads the same bytes here.
  add_input(run.printDataMaster, run.printDataBytes);
  const std::string scripts = folder + "/MEF2020/";
  add_input(scripts + "RETHDR.hss", WriteLines(scripts + "RETHDR.hss", Lines(kHeaderScript)));
  for (long d = 1; d <= documents; ++d) {
    const std::string path = scripts + DocumentName(d) + ".hss";
    add_input(path, WriteLines(path, DocumentScript(d, documents)));
  }
  const std::string statement = scripts + kStatementId + ".hss";
  add_input(statement, WriteLines(statement, Lines(kStatementScript)));

  const std::string validator = folder + "/XUS2020/XMLSchemaValidator.exe";
  {
    std::ofstream out(validator, std::ios::trunc);
    out << "#!/bin/sh\necho \"Completed with 0 errors\"\n";
  }
  ::chmod(validator.c_str(), 0755);
  ResetRunFolder(run);
  return run;
}

void ResetRunFolder(const ScaleReturn& run) {
  fs::remove_all(run.folder + "/E-FBAK");
  for (const fs::directory_entry& entry : fs::directory_iterator(run.folder + "/E-FILE")) {
    fs::remove_all(entry.path());
  }
  fs::copy_file(run.printDataMaster, run.printDataPath, fs::copy_options::overwrite_existing);
}

}  // namespace mefgen::bench
