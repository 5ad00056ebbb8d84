// Fuzz target: a whole run in a scratch folder. The input is split at the
// first two NUL bytes into the print data, the header script RETHDR and a
// script that every other document of the return uses.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "mefgen/common/failure.h"
#include "mefgen/common/run_context.h"
#include "mefgen/driver/run_sequence.h"
#include "mefgen/platform/console.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string_view NextPart(std::string_view& rest) {
  size_t end = rest.find('\0');
  std::string_view part = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path folder =
      fs::temp_directory_path() / ("mefgen-fuzz-run-" + std::to_string(::getpid()));
  static const fs::path home = fs::current_path();
  fs::remove_all(folder);
  for (const char* sub : {"PRDATA", "MEF2020", "E-FILE", "XUS2020"})
    fs::create_directories(folder / sub);

  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view print_data = NextPart(rest);
  std::string_view header_script = NextPart(rest);
  std::string_view form_script = rest;
  WriteFile(folder / "CURFILE.TXT", "PRDATA\\R0001.TXT\r\n");
  WriteFile(folder / "PRDATA/R0001.TXT", print_data);
  WriteFile(folder / "MEF2020/RETHDR.hss", header_script);
  // Every name a document can have in a short return uses the same script.
  for (const char* name : {"RET1040", "FRM8863", "FRM3800", "SCHA", "SCHB", "STM038", "GRP3800"}) {
    WriteFile(folder / "MEF2020" / (std::string(name) + ".hss"), form_script);
  }

  fs::current_path(folder);
  mefgen::Console console(nullptr, false);
  mefgen::RunContext ctx(console, [] { return 'x'; });
  try {
    mefgen::Run(ctx);
  } catch (const mefgen::RunEnded&) {
  }
  ctx.xml.CloseQuietly();
  fs::current_path(home);
  return 0;
}
