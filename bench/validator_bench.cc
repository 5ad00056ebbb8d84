// Validator benchmark on the public IRS 990 schema package: mefvalidate
// document by document and on the whole return, side by side with
// `xmllint --schema` and the package's Return schema, on the package's valid
// sample return. Prints median wall and CPU times and their ratios.
//
// Usage: validator_bench [rounds] [--instructions] (default 15 rounds). With
// --instructions, and valgrind installed, each is also run once under callgrind
// for its instruction count, which the machine's load does not change.
// Skipped (exit status 0) when the shared MeF data beside the checkout or
// xmllint is absent.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Timing {
  double wall_ms = 0;
  double cpu_ms = 0;  // user + system of the child
  int exit_status = -1;
};

struct Contender {
  const char* name;
  std::vector<std::string> argv;
  std::vector<std::string> extra_env;
  std::vector<Timing> timings;
};

double Ms(const struct timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; }

// Runs `argv` with its output thrown away (standard error into `stderr_file`
// when given) and measures it.
Timing Run(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
           const char* stderr_file = "/dev/null") {
  std::vector<std::string> env_text;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "MEFVALIDATE_", 12) != 0) env_text.emplace_back(*entry);
  }
  env_text.insert(env_text.end(), extra_env.begin(), extra_env.end());
  std::vector<char*> args, env;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  for (const std::string& entry : env_text) env.push_back(const_cast<char*>(entry.c_str()));
  args.push_back(nullptr);
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, stderr_file, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Timing timing;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return timing;
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  timing.wall_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  timing.cpu_ms = Ms(usage.ru_utime) + Ms(usage.ru_stime);
  timing.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return timing;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double MedianOf(const Contender& c, double Timing::*field) {
  std::vector<double> values;
  for (const Timing& t : c.timings) values.push_back(t.*field);
  return Median(values);
}

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The instructions callgrind counts for one run of `c`; 0 when not known.
unsigned long long Instructions(const Contender& c, const fs::path& work) {
  std::vector<std::string> argv = {"valgrind", "--tool=callgrind",
                                   "--callgrind-out-file=/dev/null"};
  argv.insert(argv.end(), c.argv.begin(), c.argv.end());
  const fs::path log = work / "callgrind.log";
  Run(argv, c.extra_env, log.c_str());
  FILE* in = std::fopen(log.c_str(), "r");
  if (in == nullptr) return 0;
  unsigned long long count = 0;
  char line[512];
  while (std::fgets(line, sizeof line, in) != nullptr) {
    const char* at = std::strstr(line, "Collected : ");
    if (at != nullptr) count = std::strtoull(at + 12, nullptr, 10);
  }
  std::fclose(in);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 15;
  bool instructions = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--instructions") == 0) {
      instructions = true;
    } else {
      rounds = std::max(1, std::atoi(argv[i]));
    }
  }
  const fs::path data =
      (fs::path(MEFGEN_SOURCE_DIR) / ".." / "shared" / "mef-data").lexically_normal();
  const fs::path package = data / "schemas" / "990-2014v5.0";
  const fs::path sample = data / "samples" / "990-2014v5.0-valid.xml";
  if (!fs::is_directory(package) || !fs::is_regular_file(sample)) {
    std::printf("validator_bench: skipped, %s is not present\n", package.c_str());
    return 0;
  }
  if (!OnPath("xmllint")) {
    std::printf("validator_bench: skipped, xmllint is not installed\n");
    return 0;
  }
  const fs::path validator = fs::path(MEFGEN_BUILD_DIR) / "mefvalidate";

  // A copy of the package, so that the index the validator keeps beside the
  // schemas is written there and not into the shared data.
  char pattern[] = "/tmp/validator-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path work = pattern;
  const fs::path schemas = work / "990-2014v5.0";
  fs::copy(package, schemas, fs::copy_options::recursive);
  const fs::path envelope = schemas / "TEGE" / "TEGE990" / "Return990.xsd";

  Contender xmllint{"xmllint --schema Return990.xsd",
                    {"xmllint", "--noout", "--schema", envelope.string(), sample.string()},
                    {},
                    {}};
  Contender documents{"mefvalidate, each document",
                      {validator.string(), sample.string()},
                      {"MEFVALIDATE_SCHEMAS=" + schemas.string(), "MEFVALIDATE_CHECK=documents"},
                      {}};
  Contender whole{"mefvalidate, whole return",
                  {validator.string(), sample.string()},
                  {"MEFVALIDATE_SCHEMAS=" + schemas.string()},
                  {}};

  // The first run finds no index and parses the whole package to write one.
  Timing first = Run(documents.argv, documents.extra_env);
  size_t schema_files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(package)) {
    schema_files += entry.path().extension() == ".xsd" ? 1 : 0;
  }
  std::printf("990 package: %zu schema files; sample %s (%ju bytes); %d rounds\n", schema_files,
              sample.filename().c_str(), static_cast<std::uintmax_t>(fs::file_size(sample)),
              rounds);
  std::printf("first run, building the index: %.1f ms wall, %.1f ms CPU\n\n", first.wall_ms,
              first.cpu_ms);

  // Interleaved, so that a change in the machine's load falls on all three.
  std::vector<Contender*> contenders = {&xmllint, &documents, &whole};
  for (int round = 0; round < rounds; ++round) {
    for (Contender* c : contenders) c->timings.push_back(Run(c->argv, c->extra_env));
  }
  bool all_passed = true;
  for (Contender* c : contenders) {
    for (const Timing& t : c->timings) all_passed = all_passed && t.exit_status == 0;
  }

  const double base_wall = MedianOf(xmllint, &Timing::wall_ms);
  const double base_cpu = MedianOf(xmllint, &Timing::cpu_ms);
  std::printf("%-32s %12s %12s %10s %10s\n", "median of each", "wall ms", "CPU ms", "wall x",
              "CPU x");
  for (Contender* c : contenders) {
    double wall = MedianOf(*c, &Timing::wall_ms);
    double cpu = MedianOf(*c, &Timing::cpu_ms);
    std::printf("%-32s %12.1f %12.1f %10.3f %10.3f\n", c->name, wall, cpu, wall / base_wall,
                cpu / base_cpu);
  }
  if (instructions && OnPath("valgrind")) {
    std::printf("\n%-32s %16s %10s\n", "one run under callgrind", "instructions", "x");
    unsigned long long base = Instructions(xmllint, work);
    for (Contender* c : contenders) {
      unsigned long long count = c == &xmllint ? base : Instructions(*c, work);
      std::printf("%-32s %16llu %10.3f\n", c->name, count,
                  base == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(base));
    }
  }
  std::printf("\n%s\n", all_passed ? "every run passed the sample"
                                   : "SOME RUN DID NOT PASS THE SAMPLE (exit status not 0)");
  fs::remove_all(work);
  return all_passed ? 0 : 1;
}
