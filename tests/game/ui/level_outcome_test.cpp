/*
 * Tables of cases pin down three lookups: what continuing from a fail screen does, which text
 * names the cause of a failure, and from which level the result buttons share a row. Every test
 * walks its own rows, and SCOPED_TRACE names the row that failed. No scene, driver or shared state
 * takes part, so rows can be added or reordered freely.
 */
#include "game/ui/level_outcome.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ContinueEffectsTest, EachFailOfferContinuesWithItsOwnHelp) {
  const struct {
    ScreenType offer;
    // The columns keep the order of the expectations below. FAIL_REDLINE_MOVE is the odd row: it
    // adds moves, stops the line check and clears the top, yet counts as neither kind of continue.
    bool countsRedline, countsMove, addsMoves, stopsLineCheck, clearsTop;
  } rows[] = {
      {ScreenType::FAIL_REDLINE, true, false, false, false, true},
      {ScreenType::FAIL_MOVE, false, true, true, false, false},
      {ScreenType::FAIL_REDLINE_MOVE, false, false, true, true, true},
      {ScreenType::GAME, false, false, false, false, false},  // not an offer
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(ToString(row.offer));
    const ContinueEffects effects = ContinueEffectsOf(row.offer);
    EXPECT_EQ(effects.countsRedlineContinue, row.countsRedline);
    EXPECT_EQ(effects.countsMoveContinue, row.countsMove);
    EXPECT_EQ(effects.addsMoves, row.addsMoves);
    EXPECT_EQ(effects.stopsLineCheck, row.stopsLineCheck);
    EXPECT_EQ(effects.clearsTop, row.clearsTop);
  }
}

TEST(FailCauseTest, TheDeclinedOfferOrFromGameplayTheLastOneAskedForNamesTheCause) {
  const struct {
    // from decides when it is itself a fail offer; lastFailOffer matters only when from is GAME.
    // SHOP after FAIL_MOVE therefore gives an empty text.
    ScreenType from, lastFailOffer;
    const char* cause;
  } rows[] = {
      {ScreenType::FAIL_MOVE, ScreenType::GAME, "Out of moves"},
      {ScreenType::FAIL_REDLINE, ScreenType::GAME, "Over the red line"},
      {ScreenType::FAIL_REDLINE_MOVE, ScreenType::GAME, "Out of moves, over the red line"},
      {ScreenType::FAIL_MOVE, ScreenType::FAIL_REDLINE, "Out of moves"},  // the declined one
      {ScreenType::GAME, ScreenType::FAIL_REDLINE, "Over the red line"},  // no continue left
      {ScreenType::GAME, ScreenType::FAIL_REDLINE_MOVE, "Out of moves, over the red line"},
      {ScreenType::GAME, ScreenType::GAME, ""},  // nothing was offered
      {ScreenType::SHOP, ScreenType::FAIL_MOVE, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << ToString(row.from) << " after " << ToString(row.lastFailOffer));
    EXPECT_EQ(FailCause(row.from, row.lastFailOffer), row.cause);
  }
}

TEST(ResultButtonsTest, SitSideBySideFromShownLevelFive) {
  const struct {
    // The index is zero-based, so 4 is the level shown as 5 and the first one with side by side
    // buttons.
    int currentLevel;
    bool sideBySide;
  } rows[] = {{0, false}, {3, false}, {4, true}, {12, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.currentLevel);
    EXPECT_EQ(ResultButtonsSideBySide(row.currentLevel), row.sideBySide);
  }
}

}  // namespace
}  // namespace game
