// Both record-page libraries as the host uses them: loaded at run time, their
// statement-header tables and operations found by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

// Only the layout of the interface: the test calls the libraries' pages
// through their virtual operations and links nothing of them.
#include "recordpages/common/record_page.h"

namespace {

// The host's view of a statement-header entry.
struct HostEntry {
  const char* pszHeader;
  const char* pszGroup;
};

class LoadedLibrary {
 public:
  explicit LoadedLibrary(const std::string& file) {
    const char* build_dir = std::getenv("MEFGEN_BUILD_DIR");
    path_ = std::string(build_dir ? build_dir : RECORDPAGES_LIBRARY_DIR) + "/" + file;
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  ~LoadedLibrary() {
    if (handle_) dlclose(handle_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  void* handle() const { return handle_; }
  const std::string& path() const { return path_; }
  void* Find(const char* name) const { return dlsym(handle_, name); }

 private:
  std::string path_;
  void* handle_ = nullptr;
};

TEST(RecordPageLibraries, FederalTableByName) {
  LoadedLibrary library("libfedpages.so");
  ASSERT_NE(library.handle(), nullptr) << library.path() << ": " << dlerror();
  const auto* table = static_cast<const HostEntry*>(library.Find("STMHeader"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table[0].pszHeader, nullptr);
  EXPECT_STREQ(table[1].pszHeader, "STM001 1.1883*1FORM 1040 PAGE 1");
  EXPECT_STREQ(table[1].pszGroup, "OverseasExtensionStatement");
  EXPECT_STREQ(table[250].pszHeader, "STM250 1.4654**FORM 8960 LINE 5C");
  EXPECT_EQ(table[255].pszGroup, nullptr);
  EXPECT_EQ(library.Find("CALSTMHeader"), nullptr);
}

TEST(RecordPageLibraries, CaliforniaTableByName) {
  LoadedLibrary library("libcalpages.so");
  ASSERT_NE(library.handle(), nullptr) << library.path() << ": " << dlerror();
  const auto* table = static_cast<const HostEntry*>(library.Find("CALSTMHeader"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table[0].pszHeader, nullptr);
  EXPECT_STREQ(table[1].pszHeader, "FORM 540 PAGE 1 DISASTER EXPLANATION");
  EXPECT_STREQ(table[1].pszGroup, "");
  EXPECT_STREQ(table[83].pszHeader, "STM083 0.9999*1SCHEDULE X LINE 2  EXPLANATION");
  EXPECT_EQ(table[84].pszHeader, nullptr);
  EXPECT_EQ(library.Find("STMHeader"), nullptr);
}

// The classes are exported; the helpers behind them are not.
TEST(RecordPageLibraries, ExportOnlyTheInterface) {
  LoadedLibrary fed("libfedpages.so");
  LoadedLibrary cal("libcalpages.so");
  ASSERT_NE(fed.handle(), nullptr) << fed.path() << ": " << dlerror();
  ASSERT_NE(cal.handle(), nullptr) << cal.path() << ": " << dlerror();
  EXPECT_NE(fed.Find("_ZTV14CFEDRecordPage"), nullptr);             // vtable
  EXPECT_NE(fed.Find("_ZNK14CFEDRecordPage8NMCerrorEi"), nullptr);  // NMCerror(int)
  EXPECT_NE(fed.Find("_ZN14CFEDRecordPage13RecordIdTableE"), nullptr);
  EXPECT_NE(fed.Find("_ZN11CRecordPage3SetEii"), nullptr);
  EXPECT_NE(cal.Find("_ZN14CCALRecordPage14SetSoftwareIDNEPcS0_"), nullptr);
  EXPECT_NE(cal.Find("_ZN11CRecordPage3SetEii"), nullptr);
  // The form-code translation helper that both libraries share stays inside them.
  const char* helper =
      "_Z10ApplyXlateSt4spanIK20XlateByCodeAndNumberLm18446744073709551615EE"
      "S_IK11XlateByCodeLm18446744073709551615EEiiR11CRecordPage";
  EXPECT_EQ(fed.Find(helper), nullptr);
  EXPECT_EQ(cal.Find(helper), nullptr);
}

// A host that only loads a library makes a page with its Create function,
// calls it through the CRecordPage interface and frees it again.
// clang-format off
struct PageFactoryCase {
  const char* name;
  const char* file;
  const char* create;
  const char* free;
  int types;               // nTotalRecordTypes
  bool fed;                // bIsFED
  const char* return_id;   // the record id after SetXlate(2, 1)
};

const PageFactoryCase kPageFactories[] = {
    {"Federal",    "libfedpages.so", "CreateFEDRecordPage", "FreeFEDRecordPage", 94, true,  "RET   1040  "},
    {"California", "libcalpages.so", "CreateCALRecordPage", "FreeCALRecordPage", 38, false, "RET   540   "},
};
// clang-format on

void PrintTo(const PageFactoryCase& c, std::ostream* out) { *out << c.name; }

class RecordPageFactory : public ::testing::TestWithParam<PageFactoryCase> {};

TEST_P(RecordPageFactory, MakesAPageTheHostCallsThroughTheInterface) {
  const PageFactoryCase& c = GetParam();
  LoadedLibrary library(c.file);
  ASSERT_NE(library.handle(), nullptr) << library.path() << ": " << dlerror();
  using Create = CRecordPage* (*)();
  using Free = void (*)(CRecordPage*);
  auto create = reinterpret_cast<Create>(library.Find(c.create));
  auto free = reinterpret_cast<Free>(library.Find(c.free));
  ASSERT_NE(create, nullptr);
  ASSERT_NE(free, nullptr);

  CRecordPage* page = create();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(0, page->nRecord);
  EXPECT_EQ(0, page->nPage);
  EXPECT_EQ(c.types, page->nTotalRecordTypes());
  EXPECT_EQ(c.fed, page->bIsFED());
  page->SetXlate(2, 1);
  EXPECT_EQ(1, page->nRecord);
  EXPECT_EQ(1, page->nPage);
  EXPECT_STREQ(c.return_id, page->GetRecordIDFormNumberString());
  EXPECT_TRUE(page->bIsMainForm());
  free(page);
  free(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Libraries, RecordPageFactory, ::testing::ValuesIn(kPageFactories),
                         [](const ::testing::TestParamInfo<PageFactoryCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
