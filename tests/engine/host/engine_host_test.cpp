/*
 * Runs a whole headless host to check two duties that show only over time: serving HTTP to the
 * scene, even while it is torn down, and writing stored values once a busy file is released. The
 * first test talks to a local server, and a component sends a last request as it is destroyed. The
 * second locks the database from another connection, lets the host run, then releases the lock and
 * reads the file. In both, replies and retries happen only as the driver runs frames.
 */
#include "engine/host/engine_host.h"

#include "engine/host/headless_driver.h"
#include "engine/scene/game_object.h"
#include "engine/store/sqlite_key_value_store.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;

/// Asks the server once when it goes, as a service flushing its last report would.
class LastWords : public engine::Component {
 public:
  // Keeps references to the client and the flag, so both must outlive the component.
  LastWords(engine::HttpClient& http, std::string url, bool& answered)
      : _http(http), _url(std::move(url)), _answered(answered) {}
  void OnDestroy() override {
    // The callback uses this, so the call is kept in a member and does not outlast the component.
    _call = _http.Send({.url = _url}, [this](const engine::HttpResponse&) { _answered = true; });
  }

 private:
  engine::HttpClient& _http;
  std::string _url;
  bool& _answered;
  engine::HttpCall _call;
};

TEST(EngineHostTest, ItsHttpClientServesTheSceneUntilItsTeardownIsOver) {
  test::LocalHttpServer server;
  // Declared outside the block, as is the server, so that both still exist while the driver is
  // torn down at its end.
  bool answered = false;
  {
    engine::HeadlessDriver driver;
    engine::HttpClient& http = driver.host().http();
    EXPECT_EQ(&driver.host().http(), &http) << "one client a host";
    std::optional<int> status;
    engine::HttpCall call = http.Send({.url = server.Url("/ping")},
                                      [&](const engine::HttpResponse& r) { status = r.status; });
    // The reply comes over a real socket, so frames are run with a short sleep between them, up to
    // 2000 times. If none comes, status stays empty and the check below fails.
    for (int frame = 0; frame < 2000 && !status; ++frame) {
      driver.RunFrame();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(status, 200) << "replies come through the runtime's frames";
    // Never destroyed by the test itself, so OnDestroy runs in the teardown at the end of the
    // block, when the client must still accept a request.
    engine::GameObject::Create("Reporter")
        ->AddComponent<LastWords>(http, server.Url("/bye"), answered);
  }
  // The request sent from the teardown reached nothing that was gone, and no callback came.
  EXPECT_FALSE(answered);
}

}  // namespace

TEST(EngineHostTest, ChangesThatFoundTheStoreBusyAreWrittenWithinASecondOfItsRelease) {
  test::TempDir dir{"ringfall-host"};
  const std::filesystem::path file = dir / "save.db";
  auto store = engine::SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(store);
  sqlite3* other = nullptr;  // another program holding the file
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // An exclusive transaction keeps the store's connection from writing until the COMMIT below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  // The driver gets a plain pointer; the store is declared before it and therefore outlives it.
  engine::HeadlessDriver driver({.store = store.get()});
  {
    test::LogCapture log(engine::LogLevel::Error);  // the busy file is said once
    store->SetInt("Currency", 150);
    driver.RunSeconds(2);
    EXPECT_EQ(store->PendingWrites(), 1u) << "still held";
  }
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  // A retry is due within a second of the release, and the extra 0.1 s keeps the check off the
  // exact boundary.
  driver.RunSeconds(1.1);
  EXPECT_EQ(store->PendingWrites(), 0u) << "written with no change made since";
  sqlite3_stmt* read = nullptr;
  // Read through the other connection, so the value must have reached the file and not just the
  // store's memory.
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT int_value FROM entries WHERE key = 'Currency'", -1,
                               &read, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(read, 0), 150);
  // The statement has to go first, because sqlite3_close refuses to close a connection that still
  // has one.
  sqlite3_finalize(read);
  sqlite3_close(other);
}
