/*
 * Runs HttpBatchSink against a local collector and checks that no accepted event is lost and none
 * is counted twice. Sent events wait in a key-value store as batches, are posted through
 * HttpClient, and leave the store once the collector's acknowledgement has been delivered through
 * the MainThreadQueue. That delivery happens only while a test pumps the queue, which lets tests
 * stop a sink at a chosen moment. Events may therefore arrive more than once, and their stable ids
 * are what let the collector count them once.
 */
#include "engine/platform/http_batch_sink.h"

#include "engine/platform/main_thread_queue.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/pump.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Kind = test::LocalHttpServer::Reply::Kind;
using ::testing::ElementsAre;

// The delay is firstRetry times 2 to the power of failures - 1, cut at longestRetry: the fourth
// failure gives 800 ms, and the fifth would give 1600 but gets 1000.
TEST(HttpBatchSettingsTest, TheRetryDelayDoublesWithEachFailureUpToTheLongest) {
  const HttpBatchSettings settings{.firstRetry = 100ms, .longestRetry = 1000ms};
  std::vector<long> delays;
  for (int failures = 1; failures <= 7; ++failures) {
    delays.push_back(settings.RetryDelay(failures).count());
  }
  EXPECT_THAT(delays, ElementsAre(100, 200, 400, 800, 1000, 1000, 1000));
  // Plain doubling would overflow long before 1000 failures; the cap must hold there too.
  EXPECT_EQ(settings.RetryDelay(1000).count(), 1000);
}

/// What the collector received: each event id with every copy of its event, in arrival order.
std::map<std::string, std::vector<nlohmann::json>> Collected(const test::LocalHttpServer& server) {
  std::map<std::string, std::vector<nlohmann::json>> byId;
  for (const auto& request : server.Requests()) {
    for (const auto& event : nlohmann::json::parse(request.body))
      byId[event["id"]].push_back(event);
  }
  return byId;
}

/// The collector counts each id once: every copy of an event must be the same event.
void ExpectEachEventCountedOnce(const test::LocalHttpServer& server,
                                const std::vector<std::string>& sentNames) {
  const auto byId = Collected(server);
  std::vector<std::string> counted;
  for (const auto& [id, copies] : byId) {
    // Whole events are compared, time included, so a resent event must keep the time it first
    // carried.
    for (const auto& copy : copies) EXPECT_EQ(copy, copies.front()) << "id " << id;
    counted.push_back(copies.front()["name"]);
  }
  // Both lists are sorted because the map is ordered by id text, not by sending order. A missing
  // name or one counted under two ids still makes them differ.
  std::vector<std::string> expected = sentNames;
  std::sort(counted.begin(), counted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(counted, expected);
}

class HttpBatchSinkTest : public testing::Test {
 protected:
  void SetUp() override { ReopenStore(); }

  HttpBatchSettings Settings() const {
    // Batches of two keep the request counts small: five events make three requests. The retry
    // delays run 20 ms, then 40 ms from there on.
    return {.collectorUrl = server.Url("/collect"),
            .batchSize = 2,
            .timeout = 500ms,
            .firstRetry = 20ms,
            .longestRetry = 40ms};
  }
  std::unique_ptr<HttpBatchSink> OpenSink() {
    return std::make_unique<HttpBatchSink>(http, *store, Settings());
  }
  /// Sends `count` events named "<prefix> <i>" and remembers their names.
  void SendEvents(HttpBatchSink& sink, const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
      sent.push_back(prefix + " " + std::to_string(i));
      sink.Send({sent.back(), {{"level", i + 1}}});
    }
  }
  /// Like a program killed at once: the store is closed and opened again from its file.
  void ReopenStore() {
    // Closed first, because a plain assignment would open the file again before the old store let
    // go of it. A sink working on the old store must be destroyed before this call.
    store.reset();
    store = SqliteKeyValueStore::Open(dir / "save.db");
    ASSERT_NE(store, nullptr);
  }

  // Members are destroyed from the last to the first, so the client goes before the queue it was
  // given, and the store closes before its directory object goes.
  test::TempDir dir{"ringfall-batch"};
  std::unique_ptr<SqliteKeyValueStore> store;
  test::LocalHttpServer server;
  MainThreadQueue queue;
  HttpClient http{queue};
  std::vector<std::string> sent;
};

TEST_F(HttpBatchSinkTest, PostsTheEventsOfAFrameInBatchesAndForgetsThemOnceAcknowledged) {
  auto sink = OpenSink();
  SendEvents(*sink, "mission", 5);
  EXPECT_EQ(sink->queuedEvents(), 5u);
  EXPECT_TRUE(server.Requests().empty()) << "sent inside the frame";
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return sink->queuedEvents() == 0; }));

  const auto requests = server.Requests();
  // Five events in batches of two: 2 + 2 + 1.
  ASSERT_EQ(requests.size(), 3u);
  std::vector<std::string> ids;
  for (const auto& request : requests) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/collect");
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
    const auto batch = nlohmann::json::parse(request.body);
    ASSERT_TRUE(batch.is_array());
    EXPECT_LE(batch.size(), 2u);
    for (const auto& event : batch) {
      ids.push_back(event["id"]);
      // The id was pushed just above, so its position is the count so far minus one. This checks
      // the order across batches as well as within them.
      EXPECT_EQ(event["name"], sent[ids.size() - 1]);
      EXPECT_EQ(event["fields"]["level"], static_cast<int>(ids.size()));
      EXPECT_TRUE(event["time"].is_string());
    }
  }
  ASSERT_EQ(ids.size(), 5u);
  // An id is the device part, a dash and a running number, so the cut is made at the last dash.
  const std::string device = ids[0].substr(0, ids[0].rfind('-'));
  EXPECT_EQ(device.size(), 32u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ids[i], device + "-" + std::to_string(i));

  // Nothing is left to send after a restart, and new events carry new ids.
  sink.reset();
  ReopenStore();
  sink = OpenSink();
  SendEvents(*sink, "after restart", 1);
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return sink->queuedEvents() == 0; }));
  ASSERT_EQ(server.Requests().size(), 4u);
  // Numbers 0 to 4 were used before the restart. Both the device part and the next number must
  // come back from the store, or a new event could reuse an old id.
  EXPECT_EQ(nlohmann::json::parse(server.Requests()[3].body)[0]["id"], device + "-5");
}

TEST_F(HttpBatchSinkTest, RetriesWithGrowingDelaysUntilTheCollectorAcknowledges) {
  // The scripted replies answer the first three attempts, each failing in its own way; the fourth
  // gets the server's default reply.
  server.Script({{.status = 500}, {.kind = Kind::CloseMidReply, .body = "half"}, {.status = 503}});
  auto sink = OpenSink();
  SendEvents(*sink, "mission", 1);
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return server.Requests().size() == 2; }));
  SendEvents(*sink, "offline", 3);  // queued meanwhile, behind the batch being retried
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return sink->queuedEvents() == 0; }));

  const auto requests = server.Requests();
  // The three later events make a full batch and a single one.
  ASSERT_EQ(requests.size(), 6u);  // 4 attempts of the first batch, then two more
  for (int attempt = 1; attempt < 4; ++attempt) {
    // The first batch held one event of a possible two. It must not be filled up with later events
    // once it has been sent, or the same attempt would carry a different body.
    EXPECT_EQ(requests[attempt].body, requests[0].body) << "attempt " << attempt;
  }
  // Only lower bounds are checked, since a slow machine can stretch the gaps. The third delay
  // would double to 80 ms but is capped at 40.
  EXPECT_GE(requests[1].at - requests[0].at, 20ms);
  EXPECT_GE(requests[2].at - requests[1].at, 40ms);
  EXPECT_GE(requests[3].at - requests[2].at, 40ms);
  ExpectEachEventCountedOnce(server, sent);
}

TEST_F(HttpBatchSinkTest, AtTheEndItWaitsWhileTheCollectorAnswersAndNotForARetry) {
  struct Case {
    const char* name;
    int firstStatus;  ///< the collector's answer to the first batch; later ones are 200
    std::size_t requests;
    std::size_t leftQueued;
  };
  // Three events make two batches. With a 200 both are sent and nothing is left; with a 503 the
  // sink stops after one request and keeps all three events.
  const Case cases[] = {{"answering", 200, 2, 0}, {"down at first", 503, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A collector of its own for each case lets the request count start from zero.
    test::LocalHttpServer collector;
    collector.Script({{.status = c.firstStatus}});
    MemoryKeyValueStore memory;
    HttpBatchSettings settings = Settings();
    settings.collectorUrl = collector.Url("/collect");
    settings.firstRetry = settings.longestRetry = 200ms;
    auto sink = std::make_unique<HttpBatchSink>(http, memory, settings);
    SendEvents(*sink, c.name, 3);
    // A sink that waited for the retry would see it acknowledged.
    sink->Finish(10min);
    const std::size_t left = sink->queuedEvents();
    sink.reset();
    EXPECT_EQ(left, c.leftQueued);
    EXPECT_EQ(collector.Requests().size(), c.requests);
  }
}

TEST_F(HttpBatchSinkTest, AProgramEndedBetweenSendingAndTheAcknowledgementResendsTheSameEvents) {
  struct Case {
    const char* name;
    test::LocalHttpServer::Reply firstReply;
  };
  const Case cases[] = {{"no answer yet", {.kind = Kind::Hang}},
                        {"answer not yet delivered", {.status = 200}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpClient ownHttp(queue);
    server.Script({c.firstReply});
    auto sink = std::make_unique<HttpBatchSink>(ownHttp, *store, Settings());
    SendEvents(*sink, c.name, 3);
    ASSERT_TRUE(test::PumpUntil(queue, [&] { return !server.Requests().empty(); }));
    std::this_thread::sleep_for(20ms);  // a reply reaches the queue; no frame delivers it
    // The sink goes before it has seen any acknowledgement, so the batch must still be in the file
    // for the next sink, even where the collector has already accepted it.
    sink.reset();
    ReopenStore();

    sink = std::make_unique<HttpBatchSink>(ownHttp, *store, Settings());
    EXPECT_EQ(sink->queuedEvents(), 3u);
    ASSERT_TRUE(test::PumpUntil(queue, [&] { return sink->queuedEvents() == 0; }));
    sink.reset();
    ExpectEachEventCountedOnce(server, sent);
  }
  // The first batch of each case went twice, under the same ids.
  const auto byId = Collected(server);
  // Two cases of three events give six ids. The third event of each case was still waiting when
  // the sink went, so it arrives once.
  EXPECT_EQ(byId.size(), 6u);
  EXPECT_EQ(
      std::count_if(byId.begin(), byId.end(), [](const auto& e) { return e.second.size() == 2; }),
      4);
}

TEST_F(HttpBatchSinkTest, EventsSurviveTheProgramBeingKilledAndAreCountedOnce) {
  // The delay is longer than the 500 ms timeout in Settings, so the first batch cannot be
  // acknowledged before the kill.
  server.Script({{.delay = 1000ms}});  // the collector is slow to answer the first batch
  // An open SQLite connection must not be carried across a fork.
  store.reset();                       // the killed program has the file to itself
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto own = SqliteKeyValueStore::Open(dir / "save.db");
    // Only the forking thread exists in the child, so it builds its own queue and client instead
    // of using the fixture's.
    MainThreadQueue childQueue;
    HttpClient childHttp(childQueue);
    HttpBatchSink sink(childHttp, *own, Settings());
    for (int i = 0; i < 5; ++i) sink.Send({"killed " + std::to_string(i), {{"level", i}}});
    // Never leaves the loop, so the child cannot run on into the rest of the test or close its
    // store in an orderly way; SIGKILL is its only end.
    for (;;) {
      childQueue.Drain();
      std::this_thread::sleep_for(1ms);
    }
  }
  // The child's memory is its own, so the parent has to list the names itself.
  for (int i = 0; i < 5; ++i) sent.push_back("killed " + std::to_string(i));
  // The result is kept and asserted only after the kill and the wait, so a failure does not leave
  // the child running.
  const bool sending = server.WaitForRequests(1, 2s);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(sending) << "the killed program never sent its first batch";
  ASSERT_TRUE(WIFSIGNALED(status));

  store = SqliteKeyValueStore::Open(dir / "save.db");
  ASSERT_NE(store, nullptr);
  auto sink = OpenSink();
  EXPECT_EQ(sink->queuedEvents(), 5u);
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return sink->queuedEvents() == 0; }));
  ExpectEachEventCountedOnce(server, sent);
}

TEST_F(HttpBatchSinkTest, AFullQueueDropsNewEventsUntilTheCollectorAnswers) {
  // No reply counts as an acknowledgement, so the queue stays full: two batches of two events.
  server.SetDefault({.kind = Kind::Garbage});
  MemoryKeyValueStore memory;
  HttpBatchSettings settings = Settings();
  settings.maxQueuedBatches = 2;
  HttpBatchSink sink(http, memory, settings);
  SendEvents(sink, "kept", 4);
  {
    test::LogCapture warnings(LogLevel::Warning);
    // Sent directly, not through SendEvents, so these names are absent from `sent` and the last
    // check fails if either reaches the collector.
    sink.Send({"dropped"});
    sink.Send({"dropped too"});
    // Two events are dropped but only one warning is written.
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_NE(warnings.lines()[0].find("4 events wait for the collector"), std::string::npos);
  }
  EXPECT_EQ(sink.queuedEvents(), 4u);
  server.SetDefault({});
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return sink.queuedEvents() == 0; }));
  ExpectEachEventCountedOnce(server, sent);
}

TEST_F(HttpBatchSinkTest, ASavedBatchThatIsNoLongerAnArrayIsDroppedWithOneWarningNamingIt) {
  MemoryKeyValueStore memory;
  {
    HttpBatchSink first(http, memory, Settings());  // never drained: both batches stay queued
    SendEvents(first, "mission", 4);
  }
  memory.SetString("analytics.batch.0", "{\"truncated");
  // The overwritten batch held the first two events, so only the last two can still arrive.
  sent.erase(sent.begin(), sent.begin() + 2);
  // Set up before the sink, because the warning is expected from its constructor, before the queue
  // is pumped.
  test::LogCapture warnings(LogLevel::Warning);
  HttpBatchSink sink(http, memory, Settings());
  ASSERT_EQ(warnings.lines().size(), 1u);
  EXPECT_NE(warnings.lines()[0].find("\"analytics.batch.0\""), std::string::npos)
      << warnings.lines()[0];
  // The broken entry is removed from the store, so the next start does not meet it again.
  EXPECT_FALSE(memory.HasKey("analytics.batch.0"));
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return sink.queuedEvents() == 0; }));
  ExpectEachEventCountedOnce(server, sent);
}

}  // namespace
}  // namespace engine
