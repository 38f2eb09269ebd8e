/*
 * Checks that RemoteConfigSource reads a flat JSON record from a file path or an HTTP address and
 * reports it through a callback at a queue drain. The fixture creates a source, fetches and pumps
 * until the report comes. Good records are compared value by value; failures must leave no values
 * and give one line that begins with the location. The last test covers which of several fetches
 * gets to report.
 */
#include "engine/platform/remote_config_source.h"

#include "engine/platform/main_thread_queue.h"
#include "tests/support/local_http_server.h"
#include "tests/support/pump.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Kind = test::LocalHttpServer::Reply::Kind;

// LevelConfig is a string that itself holds JSON; it must come back as text, not as a nested
// object.
constexpr char kRecord[] =
    R"({"LevelConfig": "{\"MaxLevel\": 59}", "MoveCountIndex": 2, "Ratio": 0.25})";

class RemoteConfigSourceTest : public testing::Test {
 protected:
  RemoteConfigFetch FetchFrom(const std::string& location, std::chrono::milliseconds limit = 2s) {
    // Has to live until the pumping is over, because a source that is destroyed does not report.
    RemoteConfigSource source(http, location);
    std::optional<RemoteConfigFetch> got;
    source.Fetch(limit, [&](const RemoteConfigFetch& fetch) { got = fetch; });
    EXPECT_FALSE(got.has_value()) << "reported inside Fetch, not at a drain";
    EXPECT_TRUE(test::PumpUntil(queue, [&] { return got.has_value(); }));
    return got.value_or(RemoteConfigFetch{});
  }

  std::string File(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is handed out.
    std::ofstream(dir / name) << bytes;
    return (dir / name).string();
  }

  test::TempDir dir{"ringfall-remote"};
  test::LocalHttpServer server;
  MainThreadQueue queue;
  HttpClient http{queue};
};

// A failed ASSERT here returns from this helper only; the calling test goes on.
void ExpectTheRecord(const RemoteConfigFetch& fetch) {
  ASSERT_TRUE(fetch.succeeded) << fetch.error;
  EXPECT_EQ(fetch.error, "");
  EXPECT_EQ(fetch.values.size(), 3u);
  EXPECT_EQ(fetch.values.GetString("LevelConfig"), R"({"MaxLevel": 59})");
  EXPECT_EQ(fetch.values.GetNumber("MoveCountIndex", 1), 2.0);
  EXPECT_EQ(fetch.values.GetNumber("Ratio"), 0.25);
  // Absent keys and keys of the other kind read as the default.
  EXPECT_FALSE(fetch.values.Has("Missing"));
  EXPECT_EQ(fetch.values.GetNumber("Missing", 1), 1.0);
  EXPECT_EQ(fetch.values.GetString("Missing", "authored"), "authored");
  // LevelConfig exists but holds a string, so asking for a number gives the default, 7.
  EXPECT_EQ(fetch.values.GetNumber("LevelConfig", 7), 7.0);
  EXPECT_EQ(fetch.values.GetString("MoveCountIndex", "x"), "x");
}

TEST_F(RemoteConfigSourceTest, ReadsTheRecordFromAFileOrAnAddress) {
  ExpectTheRecord(FetchFrom(File("remote.json", kRecord)));
  server.Script({{.body = kRecord}});
  ExpectTheRecord(FetchFrom(server.Url("/config")));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].path, "/config");
}

TEST_F(RemoteConfigSourceTest, AFailedFetchGivesOneReasonNamingTheSource) {
  struct Case {
    const char* name;
    std::string location;
    std::string reason;
  };
  ::mkfifo((dir / "pipe.json").c_str(), 0600);  // opening it to read would wait for a writer
  // Used up one per request, so these must stay in the same order as the four rows below that use
  // the server's address. The file rows and the refused one take none.
  server.Script({{.status = 500},
                 {.kind = Kind::Hang},
                 {.kind = Kind::Garbage},
                 {.body = "<html>captive portal</html>"}});
  // The File calls write their files while this table is being built. The large one is 300,000
  // spaces and an empty object: valid JSON of 300,002 bytes, so its size is the one thing wrong
  // with it.
  const Case cases[] = {
      {"missing file", (dir / "absent.json").string(), "No such file"},
      {"folder", dir.path().string(), "not a regular file"},
      {"pipe", (dir / "pipe.json").string(), "not a regular file"},
      {"too large", File("big.json", std::string(300'000, ' ') + "{}"), "larger than 262144"},
      {"not JSON", File("broken.json", R"({"MoveCountIndex": 2,)"), "not JSON: "},
      {"not a record", File("list.json", "[1, 2]"), "expected a JSON object of keys, found array"},
      {"flag", File("flag.json", R"({"Enabled": true})"),
       "key \"Enabled\" holds boolean, expected a string or a number"},
      {"server error", server.Url("/config"), "HTTP status 500"},
      {"hung server", server.Url("/config"), "timed out"},
      {"broken reply", server.Url("/config"), " "},
      {"web page", server.Url("/config"), "not JSON: "},
      {"refused", "http://127.0.0.1:1/config", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 200 ms is the limit that ends the fetch from the hung server.
    const RemoteConfigFetch fetch = FetchFrom(c.location, 200ms);
    EXPECT_FALSE(fetch.succeeded);
    EXPECT_EQ(fetch.values.size(), 0u);
    EXPECT_TRUE(fetch.error.starts_with(c.location + ": ")) << fetch.error;
    // Searches from the end of the location, so that words in a path cannot pass for the reason.
    EXPECT_NE(fetch.error.find(c.reason, c.location.size()), std::string::npos) << fetch.error;
    EXPECT_EQ(fetch.error.find('\n'), std::string::npos) << fetch.error;
  }
}

TEST_F(RemoteConfigSourceTest, OnlyTheLatestFetchOfALiveSourceReports) {
  const std::string file = File("remote.json", kRecord);
  int reports = 0;
  {
    RemoteConfigSource gone(http, file);
    gone.Fetch(1s, [&](const RemoteConfigFetch&) { ++reports; });
  }
  RemoteConfigSource source(http, file);
  // Each fetch adds its own amount, so the sum tells who reported: 100 is the latest alone, 110
  // would include the replaced fetch and 101 the destroyed source.
  source.Fetch(1s, [&](const RemoteConfigFetch&) { reports += 10; });
  source.Fetch(1s, [&](const RemoteConfigFetch&) { reports += 100; });
  test::PumpFor(queue, 50ms);
  EXPECT_EQ(reports, 100);
}

}  // namespace
}  // namespace engine
