// The command line of mefpack:
//   mefpack [--efin NNNNNN] [--date YYYY-MM-DD] [--attach FILE.pdf]... FINAL_OUTPUT OUTDIR
#ifndef MEFGEN_TOOLS_MEFPACK_OPTIONS_H_
#define MEFGEN_TOOLS_MEFPACK_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

inline constexpr char kUsage[] =
    "usage: mefpack [--efin NNNNNN] [--date YYYY-MM-DD] [--attach FILE.pdf]... "
    "FINAL_OUTPUT OUTDIR";

struct PackOptions {
  std::optional<std::string> efin;  // used when the return header names no EFIN
  std::optional<std::string> date;  // the processing date; today when not given
  std::vector<std::string> attachments;
  std::string final_output;
  std::string output_folder;
};

// The options of `args` (without the program name), or nothing with a problem
// that ends in the usage line.
std::optional<PackOptions> ParseOptions(const std::vector<std::string>& args, std::string* problem);

#endif  // MEFGEN_TOOLS_MEFPACK_OPTIONS_H_
