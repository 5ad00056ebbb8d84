// The index kept beside the schemas: each schema file is read at most once per
// run, a run with a fresh index reads only the schemas of the documents
// present, the index follows files added, changed and removed, and it is
// written without following links and never trusted when damaged.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/validator/validator_runner.h"
#include "validator/index_file.h"

namespace mefvalidate::testing {
namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;
using OpenCounts = std::map<std::string, int>;  // .xsd path under the folder -> times opened

// Counts the openings of .xsd files under a folder while it is alive
// (inotify on every folder of the tree).
class OpenCounter {
 public:
  // An inotify watch covers one folder, not its subfolders, so the constructor adds one for each
  // folder that exists at that moment; a subfolder created later goes uncounted. IN_NONBLOCK lets
  // Opens() stop when the queue is empty instead of waiting. Create the counter after the schema
  // files are in place, or writing them counts as opening them.
  explicit OpenCounter(const fs::path& root) : root_(root) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    Watch(root);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_directory()) Watch(entry.path());
    }
  }
  ~OpenCounter() { close(fd_); }

  // Drains the events queued since construction or the previous call, so a second call counts only
  // newer openings. Call it once the run under test has ended.
  OpenCounts Opens() {
    OpenCounts counts;
    alignas(inotify_event) char buffer[65536];
    for (;;) {
      ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got <= 0) return counts;
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        // Records vary in size: a fixed header, then `len` bytes of padded name. The step comes
        // before the filter so that `continue` reaches the next record instead of looping on this
        // one.
        at += sizeof(inotify_event) + event->len;
        // An event on the watched folder itself has no name, and listing a subfolder raises an
        // open event marked IN_ISDIR; neither is a file being opened.
        if (event->len == 0 || (event->mask & IN_ISDIR) != 0) continue;
        // The event names the file only within its folder; the watch descriptor supplies the
        // folder. For form_types.xsd in common, the key becomes common/form_types.xsd.
        fs::path file = folders_[event->wd] / event->name;
        if (file.extension() == ".xsd") ++counts[file.lexically_relative(root_).string()];
      }
    }
  }

 private:
  void Watch(const fs::path& folder) {
    folders_[inotify_add_watch(fd_, folder.c_str(), IN_OPEN)] = folder;
  }
  fs::path root_;
  int fd_ = -1;
  std::map<int, fs::path> folders_;
};

// Each test gets its own copy of the form schemas, because the validator writes its index into
// that folder and the tests change the files there.
class SchemaIndexTest : public ::testing::Test {
 protected:
  SchemaIndexTest() {
    fs::copy(TestSchemas() / "forms", schemas_, fs::copy_options::recursive);
    WriteFile(return_file_, SampleReturn());
  }
  ValidatorRun Check() { return RunValidator(BareValidator(), {return_file_.string()}, schemas_); }
  Lines Passed() const { return PassedWithoutRules(schemas_); }
  std::string ReadIndex() const {
    std::ifstream in(schemas_ / kIndexFileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Must stay declared before the two paths below: members are initialised in declaration order,
  // and both are built from its path.
  TempFolder folder_;
  const fs::path schemas_ = folder_.path / "schemas";
  const fs::path return_file_ = folder_.path / "R0001.XML";
};

const char kUnusedSchema[] =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "targetNamespace=\"http://www.irs.gov/efile\"><xs:element name=\"IRS9999\"/></xs:schema>";

TEST_F(SchemaIndexTest, EachSchemaFileIsOpenedAtMostOncePerRun) {
  WriteFile(schemas_ / "unused" / "IRS9999.xsd", kUnusedSchema);
  const OpenCounts kEveryFileOnce = {{"IRS1040.xsd", 1},
                                     {"IRS8863.xsd", 1},
                                     {"ReturnHeader.xsd", 1},
                                     {"common/form_types.xsd", 1},
                                     {"unused/IRS9999.xsd", 1}};
  OpenCounter first(schemas_);
  EXPECT_EQ(Check().lines, Passed());
  EXPECT_EQ(first.Opens(), kEveryFileOnce) << "the run that builds the index";

  OpenCounter second(schemas_);
  EXPECT_EQ(Check().lines, Passed());
  // IRS9999 does not occur in the return, so the index alone is enough to rule its file out; the
  // other four files are still read, once each.
  OpenCounts only_needed = kEveryFileOnce;
  only_needed.erase("unused/IRS9999.xsd");
  EXPECT_EQ(second.Opens(), only_needed) << "a run with a fresh index";
}

TEST_F(SchemaIndexTest, FollowsFilesAddedChangedAndRemoved) {
  const std::string no_8863 =
      "Line 14: no schema declares the document 'IRS8863'; it was not checked";
  // Read before the file is removed below; the later steps write this text back under another
  // name.
  const std::string form_8863 = [&] {
    std::ifstream in(schemas_ / "IRS8863.xsd", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  fs::remove(schemas_ / "IRS8863.xsd");
  // Passed()[1] is the folder note. A passing run prints its count line first, while a failing run
  // prints errors, then the note, then the count.
  EXPECT_EQ(Check().lines, (Lines{no_8863, Passed()[1], "Completed with 1 errors"}));

  WriteFile(schemas_ / "IRS8863b.xsd", form_8863);
  EXPECT_EQ(Check().lines, Passed()) << "added";

  // The same size, so only the file's times tell the change.
  std::string strict = form_8863;
  strict.replace(strict.find("ModifiedAGIAmt"), 14, "ModifiedAGIAmX");
  WriteFile(schemas_ / "IRS8863b.xsd", strict);
  ValidatorRun changed = Check();
  ASSERT_EQ(changed.lines.size(), 3u) << changed.output;
  EXPECT_EQ(
      changed.lines[0].rfind("Line 15: Element '{http://www.irs.gov/efile}ModifiedAGIAmt'", 0), 0u)
      << "changed";

  fs::remove(schemas_ / "IRS8863b.xsd");
  EXPECT_EQ(Check().lines, (Lines{no_8863, Passed()[1], "Completed with 1 errors"})) << "removed";
}

TEST_F(SchemaIndexTest, IsNeverWrittenThroughALink) {
  const fs::path target = folder_.path / "elsewhere.txt";
  WriteFile(target, "keep me\n");
  fs::create_symlink(target, schemas_ / kIndexFileName);
  EXPECT_EQ(Check().lines, Passed());
  std::ifstream in(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me\n");
  // The link itself must have given way to a regular file, so the index read next comes from the
  // schema folder and not from the link's target.
  EXPECT_FALSE(fs::is_symlink(schemas_ / kIndexFileName));
  EXPECT_EQ(ReadIndex().rfind("mefvalidate schema index 1\n", 0), 0u);
}

TEST_F(SchemaIndexTest, DamagedIndexIsBuiltAnew) {
  EXPECT_EQ(Check().lines, Passed());
  const std::string good = ReadIndex();
  // A wrong header, a text cut three bytes short and an empty file. The schemas do not change
  // between runs, so each rebuilt index must equal the first one byte for byte.
  for (const std::string& damaged :
       {std::string("garbage\n"), good.substr(0, good.size() - 3), std::string()}) {
    WriteFile(schemas_ / kIndexFileName, damaged);
    EXPECT_EQ(Check().lines, Passed());
    EXPECT_EQ(ReadIndex(), good);
  }
}

TEST(IndexFileFormat, ReadsWhatItWritesAndNothingElse) {
  // The samples cover a negative number, a path containing a space, and files with no, one and two
  // elements.
  const std::vector<IndexedFile> files = {
      {"IRS1040.xsd", {1234, 1700000000123456789, 1700000001000000000, 42}, {"IRS1040"}},
      {"common/a b.xsd", {0, -5, 0, 7}, {}},
      {"two.xsd", {9, 9, 9, 9}, {"A", "B"}},
  };
  std::optional<std::string> text = FormatIndex(files);
  ASSERT_TRUE(text.has_value());
  std::optional<std::vector<IndexedFile>> read = ParseIndex(*text);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ((*read)[i].relative_path, files[i].relative_path);
    EXPECT_TRUE((*read)[i].stamp == files[i].stamp) << files[i].relative_path;
    EXPECT_EQ((*read)[i].elements, files[i].elements);
  }
  // The format is line based, so a path containing a line break cannot be written and the whole
  // index is refused.
  EXPECT_FALSE(FormatIndex({{"line\nend.xsd", {}, {}}}).has_value());
  for (const std::string& bad : {
           text->substr(0, text->size() - 1),                       // cut inside the last line
           std::string("mefvalidate schema index 2\n"),             // another version
           std::string("mefvalidate schema index 1\nelement A\n"),  // an element before any file
           std::string("mefvalidate schema index 1\nfile 1 2 3 x.xsd\n"),  // a number missing
           std::string("mefvalidate schema index 1\nfile 1 2 3 4 \n"),     // no path
       }) {
    EXPECT_FALSE(ParseIndex(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace mefvalidate::testing
