/*
 * Checks that selection ticks are counted at any log level but written only when debug lines are
 * let through.
 */
#include "engine/platform/haptics.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> lines;
void Collect(LogLevel, std::string_view message) { lines.emplace_back(message); }

TEST(HapticsTest, EachSelectionTickIsCountedAndLoggedOnceAtDebugLevel) {
  Log::SetSink(&Collect);
  Log::SetLevel(LogLevel::Debug);
  lines.clear();
  Haptics::ResetCounts();
  Haptics::Selection();
  Haptics::Selection();
  Log::SetLevel(LogLevel::Info);
  Haptics::Selection();  // below the usual threshold: counted, not written
  // The sink is removed before the checks, and the level stays at Info, as set above.
  Log::SetSink(nullptr);
  EXPECT_EQ(Haptics::SelectionCount(), 3);
  EXPECT_EQ(lines.size(), 2u);
  Haptics::ResetCounts();
  EXPECT_EQ(Haptics::SelectionCount(), 0);
}

}  // namespace
}  // namespace engine
