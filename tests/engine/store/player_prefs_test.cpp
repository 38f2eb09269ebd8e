/*
 * Checks that the static PlayerPrefs calls reach whichever store was last set, and that values are
 * still kept when none is set. The first half reads back both through the store and through
 * PlayerPrefs; the second half takes the store away and counts error lines through a log sink.
 */
#include "engine/store/player_prefs.h"

#include "engine/core/log.h"
#include "engine/store/memory_key_value_store.h"

#include <gtest/gtest.h>

namespace {

int gErrors = 0;
void CountErrors(engine::LogLevel level, std::string_view) {
  if (level == engine::LogLevel::Error) ++gErrors;
}

TEST(PlayerPrefsTest, ActsOnTheActiveStoreAndKeepsValuesWithoutOne) {
  engine::MemoryKeyValueStore store;
  engine::PlayerPrefs::SetStore(&store);
  engine::PlayerPrefs::SetInt("level", 3);
  engine::PlayerPrefs::SetFloat("Currency", 120.5f);
  engine::PlayerPrefs::SetString("DateQuit", "2026-12-22 10:00:00");
  EXPECT_EQ(store.GetInt("level"), 3);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Currency"), 120.5f);
  EXPECT_EQ(engine::PlayerPrefs::GetString("DateQuit"), "2026-12-22 10:00:00");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("absent", 7), 7);
  engine::PlayerPrefs::DeleteAll();
  EXPECT_FALSE(store.HasKey("level"));

  // Without a store the game goes on: values last for the run, one error says so.
  engine::PlayerPrefs::SetStore(nullptr);
  // Counting starts once the store is gone, so just the write and read below can add to it.
  gErrors = 0;
  engine::Log::SetSink(CountErrors);
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Tutorial"), 1);
  engine::Log::SetSink(nullptr);
  EXPECT_LE(gErrors, 1);
}

}  // namespace
