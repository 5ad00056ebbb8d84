// Reads mefpack's command line.
#include "tools/mefpack/options.h"

#include <cstddef>

// Walks the arguments once, sorting them into options and operands, which may be mixed; the
// operand count is checked only after the loop.
std::optional<PackOptions> ParseOptions(const std::vector<std::string>& args,
                                        std::string* problem) {
  PackOptions options;
  std::vector<std::string> operands;
  bool options_ended = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument and a lone "-" count as operands, and so does everything after "--", even
    // with a leading dash.
    if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg != "--efin" && arg != "--date" && arg != "--attach") {
      *problem = "unknown option " + arg + "; " + kUsage;
      return std::nullopt;
    }
    if (i + 1 == args.size()) {
      *problem = arg + " needs a value; " + kUsage;
      return std::nullopt;
    }
    // The next argument is taken whatever it looks like, and advancing `i` keeps it from being
    // read again as an operand.
    const std::string& value = args[++i];
    if (arg == "--attach") {
      options.attachments.push_back(value);
      continue;
    }
    // One reference serves both single-use options, so the check for a repeat is written once.
    std::optional<std::string>& slot = arg == "--efin" ? options.efin : options.date;
    if (slot.has_value()) {
      *problem = arg + " is given twice; " + kUsage;
      return std::nullopt;
    }
    slot = value;
  }
  if (operands.size() != 2) {
    *problem = "expected FINAL_OUTPUT and OUTDIR, got " + std::to_string(operands.size()) +
               " arguments; " + kUsage;
    return std::nullopt;
  }
  options.final_output = operands[0];
  options.output_folder = operands[1];
  return options;
}
