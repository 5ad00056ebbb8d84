// The review page: one self-contained page (no script, nothing fetched)
// whose texts from the return are escaped, checked as a browser shows it.
// The browser test loads the page of a refused sample in headless Chromium,
// checks the marked error and a document's values in the rendered page, and
// keeps a screenshot (build/tests/review-page.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "tests/tools/mefexplain/demo_folder.h"

namespace mefgen::testing {
namespace {

namespace fs = std::filesystem;

// A first start of the browser on a busy machine takes a while.
constexpr int kBrowserSeconds = 90;

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The sample refused by the schema: the script reads the name as the SSN.
void InstallRefusedSample(const RunFolder& folder) {
  folder.InstallSampleReturn();
  ReplaceLine(folder, "MEF2020/RETHDR.hss", 16, "30", "31");
}

TEST(ReviewPage, EscapesEveryTextFromTheReturnAndNeedsNothingElse) {
  RunFolder folder;
  RunFolder out;
  folder.InstallSampleReturn();
  ReplaceLine(folder, "PRDATA/R0001.TXT", 8, "F31  JOHN A<SAMPLE",
              "F31  <script>alert('x')</script> & <img src=x onerror=y>");
  ReplaceLine(folder, "PRDATA/R0001.TXT", 34, "F570 Rental expenses",
              "F570 </td><b>\"quoted\"</b>");
  const std::string page_path = out.path() + "/review.html";

  TimedRun run = RunExplainer(folder, page_path);

  ASSERT_FALSE(run.timedOut);
  const std::string page = out.Read("review.html");
  ASSERT_FALSE(page.empty()) << run.errors;
  const std::string lowered = Lowered(page);
  EXPECT_EQ(std::string::npos, lowered.find("<script"));
  EXPECT_EQ(std::string::npos, lowered.find("<img"));
  EXPECT_EQ(std::string::npos, lowered.find("<b>"));
  EXPECT_EQ(std::string::npos, lowered.find("<link"));
  EXPECT_EQ(std::string::npos, lowered.find("src=\""));
  EXPECT_EQ(std::string::npos, lowered.find("href=\"http"));
  EXPECT_EQ(std::string::npos, lowered.find("url("));
  EXPECT_NE(std::string::npos, page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; "
                                         "&lt;img src=x onerror=y&gt;"));
  EXPECT_NE(std::string::npos, page.find("&lt;/td&gt;&lt;b&gt;&quot;quoted&quot;&lt;/b&gt;"));
  EXPECT_NE(std::string::npos,
            page.find("content=\"default-src 'none'; style-src 'unsafe-inline'\""));
}

std::string FindChromium() {
  for (const char* name : {"chromium", "chromium-browser"}) {
    std::string path = FindOnPath(name);
    if (!path.empty()) return path;
  }
  return std::string();
}

// Chromium as a test runs it: headless, nothing fetched or updated, a fresh
// profile of its own.
std::vector<std::string> BrowserCommand(const std::string& chromium, const RunFolder& profile) {
  return {chromium,
          "--headless",
          "--no-sandbox",
          "--disable-gpu",
          "--disable-quic",
          "--no-first-run",
          "--disable-background-networking",
          "--disable-component-update",
          "--disable-sync",
          "--disable-dev-shm-usage",
          "--hide-scrollbars",
          "--user-data-dir=" + profile.path()};
}

TEST(ReviewPageInBrowser, ShowsTheMarkedErrorAndTheDocumentValues) {
  const std::string chromium = FindChromium();
  if (chromium.empty()) {
    GTEST_SKIP() << "chromium is not installed, so the review page was not checked in a browser "
                    "(scripts/install-deps.sh installs it)";
  }
  RunFolder folder;
  RunFolder out;
  InstallRefusedSample(folder);
  const std::string page_path = out.path() + "/review.html";
  TimedRun explained = RunExplainer(folder, page_path);
  ASSERT_EQ(1, explained.exitStatus) << explained.errors;
  const std::string url = "file://" + page_path;

  RunFolder dom_profile;
  std::vector<std::string> dump = BrowserCommand(chromium, dom_profile);
  dump.push_back("--dump-dom");
  dump.push_back(url);
  TimedRun dom = RunTimed(dump, kBrowserSeconds);
  ASSERT_FALSE(dom.timedOut) << "chromium took longer than " << kBrowserSeconds << " s";
  ASSERT_EQ(0, dom.exitStatus) << dom.errors;

  // The row of the XML line the validator names, marked, then its message.
  const size_t row = dom.output.find("<tr id=\"x11\" class=\"value error\">");
  ASSERT_NE(std::string::npos, row) << dom.output;
  const size_t message = dom.output.find(
      "[facet 'pattern'] The value 'JOHN A&lt;SAMPLE' is not accepted by the pattern "
      "'[0-9]{9}'.",
      row);
  EXPECT_NE(std::string::npos, message);
  EXPECT_NE(std::string::npos, dom.output.find("\">PrimarySSN</td>", row));
  // A document's values, and the verdict.
  EXPECT_NE(std::string::npos, dom.output.find("<td class=\"value\">52000</td>"));
  EXPECT_NE(std::string::npos, dom.output.find("<td class=\"value\">STATE UNIVERSITY</td>"));
  EXPECT_NE(std::string::npos, dom.output.find("refused: Completed with 1 errors"));

  // The screenshot stays in the build folder as the test's artifact.
  const std::string screenshot = BuildDir() + "/tests/review-page.png";
  fs::remove(screenshot);
  RunFolder shot_profile;
  std::vector<std::string> shoot = BrowserCommand(chromium, shot_profile);
  shoot.push_back("--screenshot=" + screenshot);
  shoot.push_back("--window-size=1000,1000");
  shoot.push_back(url);
  TimedRun shot = RunTimed(shoot, kBrowserSeconds);
  ASSERT_FALSE(shot.timedOut) << "chromium took longer than " << kBrowserSeconds << " s";
  EXPECT_EQ(0, shot.exitStatus) << shot.errors;
  ASSERT_TRUE(fs::exists(screenshot));
  EXPECT_GT(fs::file_size(screenshot), 1000u);
}

}  // namespace
}  // namespace mefgen::testing
