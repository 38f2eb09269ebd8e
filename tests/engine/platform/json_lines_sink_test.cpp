/*
 * Checks that JsonLinesSink holds events back during a frame and appends them to its file, one
 * JSON object a line, when the queue is drained or the sink is destroyed. The tests send events,
 * drain, and parse the file again to compare. They also cover rotation into numbered older files
 * and a file that cannot be written, where a captured log shows how often the sink complains.
 */
#include "engine/platform/json_lines_sink.h"

#include "engine/platform/main_thread_queue.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A missing file gives an empty list. A line that is not valid JSON makes parse throw, which fails
// the test.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class JsonLinesSinkTest : public testing::Test {
 protected:
  test::TempDir dir{"ringfall-jsonl"};
  fs::path file = dir / "analytics.jsonl";
  MainThreadQueue queue;
  test::LogCapture log;
};

TEST_F(JsonLinesSinkTest, WritesOneLinePerEventAtTheNextDrain) {
  JsonLinesSink sink(queue, {.file = file});
  sink.Send({"game_start", {{"placement", "banner \xff"}}});
  sink.Send(
      {"mission_completed",
       {{"mission_id", "3"}, {"gameplay_data", {{"time_in_level", 41}, {"reached_score", 9}}}}});
  // The file may exist already, but it must still be empty.
  EXPECT_FALSE(fs::exists(file) && fs::file_size(file) > 0) << "written inside the frame";
  queue.Drain();

  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "game_start");
  EXPECT_EQ(lines[0]["fields"]["placement"], "banner \uFFFD") << "a byte that is not UTF-8";
  EXPECT_EQ(lines[1]["name"], "mission_completed");
  EXPECT_EQ(lines[1]["fields"]["mission_id"], "3");
  EXPECT_EQ(lines[1]["fields"]["gameplay_data"]["time_in_level"], 41);
  const std::string time = lines[1]["time"];
  // Compares only the length, 24 characters, and the closing Z, as the time itself differs from
  // run to run.
  EXPECT_EQ(time.size(), std::string("2026-12-26T07:10:00.000Z").size()) << time;
  EXPECT_EQ(time.back(), 'Z');

  // A second run appends; its last events are written when it goes.
  {
    // Nothing drains the queue here, so the third line can only come from the sink's destructor.
    JsonLinesSink again(queue, {.file = file});
    again.Send({"mission_started"});
  }
  EXPECT_EQ(ReadLines(file).size(), 3u);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(JsonLinesSinkTest, RotatesBeforeAFileOutgrowsItsCapAndKeepsAFixedNumberOfOldFiles) {
  const JsonLinesSettings settings{.file = file, .maxFileBytes = 400, .keptFiles = 2};
  constexpr int kEvents = 40;
  {
    JsonLinesSink sink(queue, settings);
    for (int i = 0; i < kEvents; ++i) {
      sink.Send({"step", {{"index", i}}});
      // Drains after events 0, 3, 6 and so on, so most drains carry three events; the cap has to
      // hold for batches too.
      if (i % 3 == 0) queue.Drain();
    }
  }
  // The next run finds a full file and rotates it too.
  JsonLinesSink(queue, settings).Send({"step", {{"index", kEvents}}});

  EXPECT_FALSE(fs::exists(dir / "analytics.jsonl.3"));
  std::vector<int> kept;  // oldest file first
  // The highest number is the oldest file, so reading in this order yields rising indexes.
  for (const fs::path& part : {dir / "analytics.jsonl.2", dir / "analytics.jsonl.1", file}) {
    ASSERT_TRUE(fs::exists(part)) << part;
    EXPECT_LE(fs::file_size(part), 400u) << part;
    for (const auto& line : ReadLines(part)) kept.push_back(line["fields"]["index"]);
  }
  // The newest events, without a gap or a repeat.
  ASSERT_GT(kept.size(), 3u);
  ASSERT_LT(kept.size(), static_cast<std::size_t>(kEvents));
  EXPECT_EQ(kept.back(), kEvents);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // The kept events must be the last ones sent. With 9 kept, the first is 40 + 1 - 9 = 32 and
    // the ninth is 32 + 8 = 40.
    EXPECT_EQ(kept[i], kEvents + 1 - static_cast<int>(kept.size()) + static_cast<int>(i));
  }
}

TEST_F(JsonLinesSinkTest, AFileThatCannotBeWrittenIsReportedOnceAndTheFrameGoesOn) {
  // A missing folder, and a link planted where the file goes: nothing is written through it.
  const std::filesystem::path outside = dir / "outside.txt";
  // The link's target does not exist, so a plain open for writing would create it; the last check
  // shows that it was not.
  std::filesystem::create_symlink(outside, dir / "linked.jsonl");
  for (const char* name : {"missing/analytics.jsonl", "linked.jsonl"}) {
    SCOPED_TRACE(name);
    log.Clear();
    JsonLinesSink sink(queue, {.file = dir / name});
    for (int i = 0; i < 5; ++i) {
      sink.Send({"step"});
      queue.Drain();
    }
    // Five events and five drains, yet one report, and it names the file.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find((dir / name).string()), std::string::npos) << log.lines()[0];
  }
  EXPECT_FALSE(std::filesystem::exists(outside));
}

}  // namespace
}  // namespace engine
