/*
 * Checks two pure decisions about a booster's button against tables of facts: how the button
 * looks, through ButtonLook, and whether its introduction is due, through CheckPanel. Both take
 * the same BoosterUnlockFacts, so no scene, saved state or call order is involved.
 */
#include "game/boosters/booster_button_look.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using State = BoosterButtonState;

TEST(BoosterButtonLookTest, LockedUntilIntroducedAndReachedThenByTheStock) {
  const struct {
    BoosterUnlockFacts facts;
    State state;
    const char* lockText;
    const char* countText;
    // Empty while locked, when no icon position is given. Otherwise it is -15 beside a shown count
    // and -11.3 without stock. The comparison is exact, with no float tolerance.
    std::optional<float> itemX;
  } rows[] = {
      // Below the unlock level, introduced or not.
      {{.levelNumber = 2, .unlockLevel = 3, .introduced = false, .count = 2},
       State::Locked,
       "Level 3",
       "",
       std::nullopt},
      {{.levelNumber = 2, .unlockLevel = 3, .introduced = true, .count = 2},
       State::Locked,
       "Level 3",
       "",
       std::nullopt},
      // Past the unlock level but never introduced: still locked, showing its unlock level.
      {{.levelNumber = 12, .unlockLevel = 7, .introduced = false, .count = 2},
       State::Locked,
       "Level 7",
       "",
       std::nullopt},
      {{.levelNumber = 3, .unlockLevel = 3, .introduced = true, .count = 2},
       State::Stocked,
       "",
       "2",
       -15.0f},
      {{.levelNumber = 9, .unlockLevel = 3, .introduced = true, .count = 0},
       State::OutOfStock,
       "",
       "",
       -11.3f},
      // Nothing clamps the count: a negative one is stock as far as the button goes.
      {{.levelNumber = 9, .unlockLevel = 3, .introduced = true, .count = -1},
       State::Stocked,
       "",
       "-1",
       -15.0f},
  };
  for (const auto& row : rows) {
    const BoosterUnlockFacts& f = row.facts;
    // The rows carry no description, so the facts themselves identify a failing one.
    SCOPED_TRACE(testing::Message() << "level " << f.levelNumber << " unlock " << f.unlockLevel
                                    << " introduced " << f.introduced << " count " << f.count);
    const BoosterButtonLook look = ButtonLook(f);
    EXPECT_EQ(look.state, row.state);
    EXPECT_EQ(look.lockText, row.lockText);
    EXPECT_EQ(look.countText, row.countText);
    EXPECT_EQ(look.itemAnchoredX, row.itemX);
  }
}

// The introduction hangs on equality with the unlock level, not on having reached it: with unlock
// level 5, only level 5 not yet introduced is due. At level 6 the chance has passed, and the table
// above keeps such a booster locked.
TEST(BoosterButtonLookTest, TheIntroductionIsDueOnlyAtTheUnlockLevelUntilShown) {
  const struct {
    int levelNumber;
    bool introduced;
    bool due;
  } rows[] = {{4, false, false}, {5, false, true}, {5, true, false}, {6, false, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "level " << row.levelNumber << " introduced " << row.introduced);
    EXPECT_EQ(CheckPanel({.levelNumber = row.levelNumber,
                          .unlockLevel = 5,
                          .introduced = row.introduced,
                          .count = 1}),
              row.due);
  }
}

}  // namespace
}  // namespace game
