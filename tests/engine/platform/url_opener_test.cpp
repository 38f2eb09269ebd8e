/*
 * Runs UrlOpener against a small shell script in a temporary folder and checks what reaches the
 * script and what is logged. The fixture builds the folder, the script and the log capture anew
 * for each test. The script leaves its record as a file, and Opened() waits for that file before
 * the test compares it. Refused addresses are checked the other way round: one log line, and no
 * record.
 */
#include "engine/platform/url_opener.h"

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// A stand-in for the desktop's opener: it writes its argument count and arguments to a file.
class UrlOpenerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The script writes to "tmp" and then renames it, so a reader that sees "opened" finds it
    // complete. Written directly, it could be read half done.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << (dir / "tmp").string()
                          << "' && mv '" << (dir / "tmp").string() << "' '"
                          << (dir / "opened").string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
  }

  /// What the fake opener was given; empty when it did not run within a second.
  std::string Opened() {
    const fs::path file = dir / "opened";
    for (int i = 0; i < 1000 && !fs::exists(file); ++i) std::this_thread::sleep_for(1ms);
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Members are initialised in this order, and the path of the opener is built from dir, so dir
  // has to come first.
  test::TempDir dir{"ringfall-opener"};
  fs::path opener = dir / "fake-open";
  test::LogCapture log;
};

TEST_F(UrlOpenerTest, HandsTheAddressToTheOpenerAsOneArgumentThatNoShellReads) {
  // A shell reading this would split it at the ampersand or semicolon, or run one of the touch
  // commands, which leave "pwned" or "x" in the working directory.
  const std::string url =
      "https://example.com/privacy?a=1&b=';touch${IFS}pwned;'$(touch${IFS}x)`id`";
  EXPECT_TRUE(UrlOpener(opener.string()).Open(url));
  EXPECT_EQ(Opened(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists("x"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(UrlOpenerTest, FindsTheOpenerOnPath) {
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string oldPath = std::getenv("PATH");
  ::setenv("PATH", ("/nonexistent:" + dir.path().string() + ":" + oldPath).c_str(), 1);
  const bool opened = UrlOpener("fake-open").Open("HTTP://EXAMPLE.COM/");
  ::setenv("PATH", oldPath.c_str(), 1);
  EXPECT_TRUE(opened);
  EXPECT_EQ(Opened(), "1\nHTTP://EXAMPLE.COM/\n");
}

TEST_F(UrlOpenerTest, RefusesEveryAddressButAWebPageWithOneWarning) {
  for (const char* url :
       {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "--help", "http://",
        "https://exa mple.com/", "https://example.com/\nx", ""}) {
    SCOPED_TRACE(url);
    log.Clear();
    EXPECT_FALSE(UrlOpener(opener.string()).Open(url));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("only http and https"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos) << log.lines()[0];
  }
  // Gives a script started by mistake time to leave its record; checked at once, its absence would
  // prove little.
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(fs::exists(dir / "opened"));
}

TEST_F(UrlOpenerTest, WithoutAnOpenerLogsTheAddressOnOneLine) {
  // A bare name and a full path, neither of which leads to a program.
  for (const std::string program : {"ringfall-no-such-opener", "/nonexistent/xdg-open"}) {
    SCOPED_TRACE(program);
    log.Clear();
    EXPECT_FALSE(UrlOpener(program).Open("https://example.com/privacy"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("https://example.com/privacy"), std::string::npos)
        << log.lines()[0];
  }
}

}  // namespace
}  // namespace engine
