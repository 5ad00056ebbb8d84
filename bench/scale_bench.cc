// The scaling benchmark: how the real build/mefgen grows with the size of a
// return, and how close it comes to the copy floor (one process that reads
// every input byte once and writes as many bytes as the XML has).
//
// For each size it writes a generated return (see scale_return.h) into a run
// folder, runs mefgen once to check that the return passes, then runs mefgen
// and the floor side by side, alternating, and prints per size the median
// wall times and their ratio, the median CPU times (user and system, which a
// busy machine disturbs less) and their ratio, mefgen's peak memory (from
// the child's rusage) and,
// where valgrind is installed, mefgen's instruction count (callgrind's
// total) with its growth against the size before.
//
// Usage: scale_bench [--repeats N] [--no-valgrind] [--keep] [--work DIR] [--mefgen PATH]
//                    [SIZE...]            (default sizes: 50 500 5000 10000)
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/scale_return.h"

namespace mefgen::bench {
namespace {

namespace fs = std::filesystem;

struct Options {
  std::vector<long> sizes;
  int repeats = 5;
  bool valgrind = true;
  bool keep = false;  // leaves the run folders in place
  std::string work;
  std::string mefgen;
  std::string floor;
  std::string measure;  // bench/measure_child
};

struct ChildResult {
  double seconds = 0;
  double cpuSeconds = 0;  // user and system time, its own children's included
  long peakKb = 0;
  bool ok = false;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs argv in `folder` through measure_child, with standard input from
// /dev/null and standard output and error into the given files.
ChildResult RunChild(const Options& options, const std::vector<std::string>& argv,
                     const std::string& folder, const std::string& out_path,
                     const std::string& err_path) {
  const std::string result_path = options.work + "/measured.txt";
  std::vector<std::string> full = {options.measure, folder, out_path, err_path, result_path};
  full.insert(full.end(), argv.begin(), argv.end());
  std::vector<char*> args;
  for (const std::string& arg : full) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  ChildResult result;
  int exited_ok = 0;
  std::istringstream fields(ReadFile(result_path));
  if (!(fields >> result.seconds >> result.cpuSeconds >> result.peakKb >> exited_ok)) {
    throw std::runtime_error("measure_child failed for " + argv[0]);
  }
  result.ok = exited_ok == 1;
  return result;
}

std::optional<std::string> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path == nullptr ? "" : path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// 64-bit FNV-1a: tells whether two builds wrote the same XML.
unsigned long long Fingerprint(const std::string& bytes) {
  unsigned long long hash = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct SizeResult {
  long documents = 0;
  long printDataBytes = 0;
  long inputBytes = 0;
  long xmlBytes = 0;
  unsigned long long xmlFingerprint = 0;
  double converter = 0;
  double floor = 0;
  double converterCpu = 0;
  double floorCpu = 0;
  long peakKb = 0;
  std::optional<long long> instructions;
};

// The one XML the run wrote, checked: the run passed and wrote its final output.
std::string CheckedXml(const ScaleReturn& run, const std::string& screen) {
  const std::string xml = ReadFile(run.folder + "/E-FBAK/R0001.XML");
  const std::string irs = ReadFile(run.folder + "/E-FILE/SAMP1234.IRS");
  if (xml.empty() || irs != xml) {
    throw std::runtime_error("the run did not pass; its screen was:\n" + screen);
  }
  return xml;
}

std::optional<long long> CountInstructions(const Options& options, const ScaleReturn& run,
                                           const std::string& valgrind) {
  ResetRunFolder(run);
  const std::string err = run.folder + "/callgrind.err";
  ChildResult result = RunChild(
      options, {valgrind, "--tool=callgrind", "--callgrind-out-file=/dev/null", options.mefgen},
      run.folder, "/dev/null", err);
  const std::string report = ReadFile(err);
  const size_t at = report.find("Collected : ");
  if (!result.ok || at == std::string::npos) return std::nullopt;
  return std::atoll(report.c_str() + at + 12);
}

SizeResult MeasureSize(const Options& options, long documents,
                       const std::optional<std::string>& valgrind) {
  const std::string folder = options.work + "/return-" + std::to_string(documents);
  ScaleReturn run = WriteScaleReturn(folder, documents);
  SizeResult size;
  size.documents = documents;
  size.printDataBytes = run.printDataBytes;
  size.inputBytes = run.inputBytes;

  // A first run warms the caches and shows that the return passes.
  const std::string screen = folder + "/screen.txt";
  RunChild(options, {options.mefgen}, folder, screen, folder + "/mefgen.err");
  const std::string xml = CheckedXml(run, ReadFile(screen));
  size.xmlBytes = static_cast<long>(xml.size());
  size.xmlFingerprint = Fingerprint(xml);

  const std::string list = options.work + "/inputs-" + std::to_string(documents) + ".txt";
  {
    std::ofstream out(list, std::ios::trunc);
    for (const std::string& input : run.inputs) out << input << "\n";
  }
  const std::vector<std::string> floor_argv = {options.floor, list, folder + "/floor.out",
                                               std::to_string(size.xmlBytes)};

  std::vector<double> converter;
  std::vector<double> floor;
  std::vector<double> converter_cpu;
  std::vector<double> floor_cpu;
  for (int k = 0; k < options.repeats; ++k) {
    // Alternate which of the two goes first.
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == (k % 2 == 0)) {
        ResetRunFolder(run);
        ChildResult result = RunChild(options, {options.mefgen}, folder, "/dev/null", "/dev/null");
        if (!result.ok) throw std::runtime_error("mefgen failed in " + folder);
        converter.push_back(result.seconds);
        converter_cpu.push_back(result.cpuSeconds);
        size.peakKb = std::max(size.peakKb, result.peakKb);
      } else {
        ChildResult result = RunChild(options, floor_argv, folder, "/dev/null", "/dev/null");
        if (!result.ok) throw std::runtime_error("copy_floor failed in " + folder);
        floor.push_back(result.seconds);
        floor_cpu.push_back(result.cpuSeconds);
      }
    }
  }
  size.converter = Median(converter);
  size.floor = Median(floor);
  size.converterCpu = Median(converter_cpu);
  size.floorCpu = Median(floor_cpu);
  if (valgrind) size.instructions = CountInstructions(options, run, *valgrind);
  if (!options.keep) {
    fs::remove_all(folder);
    fs::remove(list);
  }
  return size;
}

std::string Megabytes(long bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", bytes / 1048576.0);
  return text;
}

void PrintHeading(bool with_instructions) {
  std::printf(
      "| documents | print data MB | inputs MB | XML MB | converter ms | floor ms | ratio |"
      " converter CPU ms | floor CPU ms | CPU ratio | peak MB | peak - print data MB |%s"
      " XML fingerprint |\n",
      with_instructions ? " instructions | growth per 10x |" : "");
  std::printf(
      "| ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |%s"
      " --- |\n",
      with_instructions ? " ---: | ---: |" : "");
}

void PrintSize(const SizeResult& size, const SizeResult* before, bool with_instructions) {
  std::printf("| %ld | %s | %s | %s | %.1f | %.1f | %.2f | %.1f | %.1f | %.2f | %s | %s |",
              size.documents, Megabytes(size.printDataBytes).c_str(),
              Megabytes(size.inputBytes).c_str(), Megabytes(size.xmlBytes).c_str(),
              size.converter * 1000, size.floor * 1000, size.converter / size.floor,
              size.converterCpu * 1000, size.floorCpu * 1000,
              size.floorCpu > 0 ? size.converterCpu / size.floorCpu : 0.0,
              Megabytes(size.peakKb * 1024).c_str(),
              Megabytes(size.peakKb * 1024 - size.printDataBytes).c_str());
  if (with_instructions) {
    if (size.instructions) {
      std::printf(" %.1f M |", *size.instructions / 1e6);
    } else {
      std::printf(" - |");
    }
    // Instructions per 10x documents: 10.0 is linear.
    if (before != nullptr && before->instructions && size.instructions) {
      double growth = static_cast<double>(*size.instructions) / *before->instructions;
      double documents = static_cast<double>(size.documents) / before->documents;
      std::printf(" %.2fx |", growth / documents * 10);
    } else {
      std::printf(" - |");
    }
  }
  std::printf(" %016llx |\n", size.xmlFingerprint);
  std::fflush(stdout);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  const fs::path self = fs::canonical("/proc/self/exe").parent_path();
  options.work = (self / "scale-runs").string();
  options.mefgen = (self.parent_path() / "mefgen").string();
  options.floor = (self / "copy_floor").string();
  options.measure = (self / "measure_child").string();
  for (int k = 1; k < argc; ++k) {
    std::string arg = argv[k];
    auto value = [&]() -> std::string {
      if (k + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++k];
    };
    if (arg == "--repeats") {
      options.repeats = std::max(1, std::atoi(value().c_str()));
    } else if (arg == "--no-valgrind") {
      options.valgrind = false;
    } else if (arg == "--keep") {
      options.keep = true;
    } else if (arg == "--work") {
      options.work = value();
    } else if (arg == "--mefgen") {
      options.mefgen = value();
    } else if (!arg.empty() && arg[0] >= '0' && arg[0] <= '9') {
      options.sizes.push_back(std::atol(arg.c_str()));
    } else {
      throw std::runtime_error("unknown argument " + arg);
    }
  }
  if (options.sizes.empty()) options.sizes = {50, 500, 5000, 10000};
  options.mefgen = fs::absolute(options.mefgen).string();
  options.work = fs::absolute(options.work).string();
  return options;
}

}  // namespace
}  // namespace mefgen::bench

int main(int argc, char** argv) {
  using namespace mefgen::bench;
  try {
    Options options = ParseOptions(argc, argv);
    fs::create_directories(options.work);
    std::optional<std::string> valgrind;
    if (options.valgrind) valgrind = FindOnPath("valgrind");
    std::printf("mefgen: %s, %d runs each, medians\n\n", options.mefgen.c_str(), options.repeats);
    PrintHeading(valgrind.has_value());
    std::optional<SizeResult> before;
    for (long documents : options.sizes) {
      SizeResult size = MeasureSize(options, documents, valgrind);
      PrintSize(size, before ? &*before : nullptr, valgrind.has_value());
      before = size;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scale_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
