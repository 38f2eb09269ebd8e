/*
 * Checks how saved numbers are read back when the store holds something unusable. SavedInt and
 * SavedFloat take a key, a fallback and an inclusive range; a value out of range or of the wrong
 * type is logged once and the fallback is written over it, so the next read is quiet. The first
 * two tests call these helpers directly, the third goes through getters of the game classes to
 * show that the listed keys have their ranges and defaults. All share PlayerPrefs, so the table
 * loops wipe it before each row.
 */
#include "game/core/saved_value.h"

#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "game/difficulty/dynamic_difficulty_adjuster.h"
#include "game/difficulty/dynamic_difficulty_controller.h"
#include "game/lives/heart_system_manager.h"
#include "game/services/game_data_manager.h"
#include "game/ui/canvas_controller.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Every ordered comparison with NaN is false, so a check for "below the minimum or above the
// maximum" would let it pass; it has to be refused by asking whether the value lies inside, or by
// name.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class SavedValueTest : public test::EngineTest {
 protected:
  test::LogCapture log{engine::LogLevel::Error};
};

TEST_F(SavedValueTest, AValueOutsideItsRangeIsRefusedOnceAndItsFallbackSavedInItsPlace) {
  struct Case {
    const char* what;
    std::function<void()> save;  ///< under "Key"
    bool isFloat;
    const char* shown;  ///< how the line shows the value
  };
  // The range is 0 to 100 for both kinds, so 100.5 is just over. The stored type counts too: int 7
  // and float 0 lie inside the range but are refused because nothing is converted, and the string
  // "12" is not parsed.
  const Case cases[] = {
      {"NaN", [] { PlayerPrefs::SetFloat("Key", kNaN); }, true, "reads nan"},
      {"+inf", [] { PlayerPrefs::SetFloat("Key", kInf); }, true, "reads inf"},
      {"-inf", [] { PlayerPrefs::SetFloat("Key", -kInf); }, true, "reads -inf"},
      {"-1e10", [] { PlayerPrefs::SetFloat("Key", -1e10f); }, true, "reads -1e+10"},
      {"just past the top", [] { PlayerPrefs::SetFloat("Key", 100.5f); }, true, "reads 100.5"},
      {"an int where a float belongs", [] { PlayerPrefs::SetInt("Key", 7); }, true,
       "holds no number"},
      {"the largest int", [] { PlayerPrefs::SetInt("Key", INT_MAX); }, false, "reads 2147483647"},
      {"the smallest int", [] { PlayerPrefs::SetInt("Key", INT_MIN); }, false, "reads -2147483648"},
      {"a negative count", [] { PlayerPrefs::SetInt("Key", -1); }, false, "reads -1"},
      {"a string where an int belongs", [] { PlayerPrefs::SetString("Key", "12"); }, false,
       "holds no whole number"},
      {"a float where an int belongs", [] { PlayerPrefs::SetFloat("Key", 0); }, false,
       "holds no whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::DeleteAll();
    log.Clear();
    c.save();
    // The two branches share the type float, so the int result is converted; the fallback 3 is
    // exact in a float, which makes the comparison below valid.
    const auto read = [&] {
      return c.isFloat ? SavedFloat("Key", 2.5f, {0, 100}) : SavedInt("Key", 3, {0, 100});
    };
    EXPECT_EQ(read(), c.isFloat ? 2.5f : 3.0f);
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_NE(line.find("\"Key\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.shown), std::string::npos) << line;
    EXPECT_NE(line.find(c.isFloat ? "; 2.5 is used" : "; 3 is used"), std::string::npos) << line;
    if (c.isFloat) {
      // The default of -1 differs from the fallback, so a key that was left missing cannot look
      // like a saved 2.5.
      EXPECT_EQ(PlayerPrefs::GetFloat("Key", -1), 2.5f) << "the fallback is saved";
    } else {
      EXPECT_EQ(PlayerPrefs::GetInt("Key", -1), 3) << "the fallback is saved";
    }
    EXPECT_EQ(read(), c.isFloat ? 2.5f : 3.0f);
    EXPECT_EQ(log.lines().size(), 1u) << "the next read takes the fallback without a word";
  }
}

TEST_F(SavedValueTest, AbsentKeysAndValuesWithinTheRangeAreTakenWithoutAWord) {
  EXPECT_EQ(SavedInt("Count", 4, kSavedCount), 4);
  EXPECT_EQ(SavedFloat("Balance", 1.5f, {0, 10}), 1.5f);
  // Only a refused value is overwritten; reading a missing key must not create it.
  EXPECT_FALSE(PlayerPrefs::HasKey("Count")) << "an absent key stays absent";
  for (int saved : {0, 1'000'000}) {
    PlayerPrefs::SetInt("Count", saved);
    EXPECT_EQ(SavedInt("Count", 4, kSavedCount), saved);
  }
  // Both limits belong to the range, and -0.0f passes because it compares equal to 0.
  for (float saved : {0.0f, -0.0f, 10.0f, 3.25f}) {
    PlayerPrefs::SetFloat("Balance", saved);
    EXPECT_EQ(SavedFloat("Balance", 1.5f, {0, 10}), saved);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SavedValueTest, EverySavedNumberTheGameReadsFallsBackToItsDefaultOutsideItsRange) {
  const auto adjuster = [] {
    // Makes a new component on each call, and the rows call it only after the bad value is saved,
    // so a value loaded at creation is covered as well as one read on demand.
    return GameObject::Create("Adjuster")->AddComponent<DynamicDifficultyAdjuster>();
  };
  const auto streaks = [] {
    return GameObject::Create("Streaks")->AddComponent<DynamicDifficultyController>();
  };
  // Made first: its creation resets the level's counters.
  GameDataManager* data = GameObject::Create("Data")->AddComponent<GameDataManager>();
  struct Case {
    const char* key;
    std::function<void(const char*)> save;
    // A double holds each int and float exactly, so one type serves both kinds of getter.
    std::function<double()> read;
    double expected;
  };
  const auto savedFloat = [](float value) {
    return [value](const char* key) { PlayerPrefs::SetFloat(key, value); };
  };
  const auto savedInt = [](int value) {
    return [value](const char* key) { PlayerPrefs::SetInt(key, value); };
  };
  // Defaults differ by key: the heart maximum falls back to 5, the multiplier and last played
  // level to 1, the rest to 0. Six hearts are refused while no maximum is saved. Currency is read
  // through two classes, and both must guard it.
  const Case cases[] = {
      {"Currency", savedFloat(kNaN), [] { return CanvasController::Currency(); }, 0},
      {"Currency", savedFloat(kInf), [] { return CanvasController::Currency(); }, 0},
      {"Currency", savedFloat(-kInf), [] { return CanvasController::Currency(); }, 0},
      {"Currency", savedFloat(-1e10f), [] { return CanvasController::Currency(); }, 0},
      {"Currency", savedFloat(-1), [] { return CanvasController::Currency(); }, 0},
      {"Currency", savedFloat(1e10f), [] { return CanvasController::Currency(); }, 0},
      {"Currency", savedFloat(kNaN), [&] { return data->CoinBalance(); }, 0},
      {"CurrentHeartCount", savedInt(6), [] { return HeartSystemManager::CurrentHeartCount(); }, 0},
      {"MaximumHeartCount", savedInt(0), [] { return HeartSystemManager::MaximumHeartCount(); }, 5},
      {"MaximumHeartCount", savedInt(INT_MAX),
       [] { return HeartSystemManager::MaximumHeartCount(); }, 5},
      {"DifficultyMultiplier", savedFloat(kNaN), [&] { return adjuster()->DifficultyMultiplier(); },
       1},
      {"DifficultyMultiplier", savedFloat(-kInf),
       [&] { return adjuster()->DifficultyMultiplier(); }, 1},
      {"ConsecutiveGood", savedInt(-2), [&] { return adjuster()->ConsecutiveGood(); }, 0},
      {"DD_WinStreakCount", savedInt(INT_MAX), [&] { return streaks()->WinStreakCount(); }, 0},
      {"DD_LoseStreakCount", savedInt(-1), [&] { return streaks()->LoseStreakCount(); }, 0},
      {"DD_MoveAdjusted", savedInt(3), [&] { return streaks()->MoveAdjusted(); }, 0},
      {"DD_MoveAdjusted", savedInt(INT_MIN), [&] { return streaks()->MoveAdjusted(); }, 0},
      {"DD_LoseStreakProtocol", savedInt(2), [&] { return streaks()->LoseStreakProtocol(); }, 0},
      {"DD_LastPlayedLevel", savedInt(0), [&] { return streaks()->LastPlayedLevel(); }, 1},
      {"FailCount", savedInt(INT_MIN), [&] { return data->FailCount(); }, 0},
      {"CoinSpent", savedInt(-500), [&] { return data->CoinSpent(); }, 0},
      {"TimeInLevel", savedFloat(kInf), [&] { return data->TimeInLevel(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PlayerPrefs::DeleteAll();
    log.Clear();
    c.save(c.key);
    EXPECT_EQ(c.read(), c.expected);
    // One line is expected even if a new component loads several keys: DeleteAll left the others
    // absent, and absent keys are not logged.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(std::string("\"") + c.key + "\""), std::string::npos)
        << log.lines()[0];
  }
}

}  // namespace
}  // namespace game
