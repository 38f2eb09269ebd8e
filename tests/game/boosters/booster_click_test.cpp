/*
 * Checks what a press on a booster button leads to, given a plain record of the game's state. Each
 * row starts from the facts built by Ready, applies one change and compares the answer of
 * DecideClick for all four boosters. A second table does the same for PlaneUseReported, which
 * decides separately whether a press on the planes counts as a use. Nothing is shared between
 * rows, so they can be reordered or extended freely.
 */
#include "game/boosters/booster_click.h"

#include <gtest/gtest.h>

#include <functional>

namespace game {
namespace {

using Click = BoosterClick;

/// An unlocked booster with stock, nothing armed, two ordinary pieces in play.
BoosterClickFacts Ready(PowerUpType type) {
  // Level 5 against unlock level 3 leaves room for a row to lock the booster by setting level 2.
  // The fields not named keep their defaults, so no colour balls and nothing placed by the level.
  return {
      .type = type, .levelNumber = 5, .unlockLevel = 3, .count = 2, .board = {.piecesInPlay = 2}};
}

// Rows that combine two conditions pin which one wins. A running reward animation silences even an
// armed booster, and a lock hides an empty stock. An empty stock opens the shop even while another
// booster is armed, but a running plane wave silences the planes first. With only colour balls in
// play, the hammer, colour ball and bomb do nothing even without stock, while the planes still
// open the shop.
TEST(BoosterClickTest, EachBoosterAnswersEachSituation) {
  const struct {
    const char* situation;
    // Edits the ready facts in place. In the changes, isFocused alone means that some other
    // booster is armed; together with hasProcess it means this one is.
    std::function<void(BoosterClickFacts&)> change;
    // Expected answers in the order of the boosters array below; a row's four values must keep
    // this order.
    Click hammer, colourBall, bombBall, planes;
  } rows[] = {
      {"ready", [](auto&) {}, Click::Arm, Click::Arm, Click::Arm, Click::UseNow},
      {"reward animation running", [](auto& f) { f.hasRewardAnimation = true; }, Click::Nothing,
       Click::Nothing, Click::Nothing, Click::Nothing},
      {"locked", [](auto& f) { f.levelNumber = 2; }, Click::Nothing, Click::Nothing, Click::Nothing,
       Click::Nothing},
      {"locked without stock", [](auto& f) { f.levelNumber = 2, f.count = 0; }, Click::Nothing,
       Click::Nothing, Click::Nothing, Click::Nothing},
      {"no stock", [](auto& f) { f.count = 0; }, Click::BoosterShop, Click::BoosterShop,
       Click::BoosterShop, Click::BoosterShop},
      // The hammer wants a count above 0, the others one that is not 0.
      {"negative stock", [](auto& f) { f.count = -1; }, Click::NotEnoughPopup, Click::Arm,
       Click::Arm, Click::UseNow},
      {"empty board", [](auto& f) { f.board = {}; }, Click::NotEnoughPopup, Click::NotEnoughPopup,
       Click::NotEnoughPopup, Click::NotEnoughPopup},
      // A second press cancels; the planes are never armed, so a running one is just unusable.
      {"armed", [](auto& f) { f.hasProcess = f.isFocused = true; }, Click::Cancel, Click::Cancel,
       Click::Cancel, Click::NotEnoughPopup},
      {"armed, reward animation running",
       [](auto& f) { f.hasProcess = f.isFocused = f.hasRewardAnimation = true; }, Click::Nothing,
       Click::Nothing, Click::Nothing, Click::Nothing},
      {"armed, board emptied since",
       [](auto& f) { f.hasProcess = f.isFocused = true, f.board = {}; }, Click::NotEnoughPopup,
       Click::NotEnoughPopup, Click::NotEnoughPopup, Click::NotEnoughPopup},
      {"another booster armed", [](auto& f) { f.isFocused = true; }, Click::Nothing, Click::Nothing,
       Click::Nothing, Click::Nothing},
      {"another booster armed, no stock", [](auto& f) { f.isFocused = true, f.count = 0; },
       Click::BoosterShop, Click::BoosterShop, Click::BoosterShop, Click::BoosterShop},
      {"plane wave running", [](auto& f) { f.planeWaveRunning = true; }, Click::Arm, Click::Arm,
       Click::Arm, Click::Nothing},
      {"plane wave running, no stock", [](auto& f) { f.planeWaveRunning = true, f.count = 0; },
       Click::BoosterShop, Click::BoosterShop, Click::BoosterShop, Click::Nothing},
      // Only colour balls in play: nothing to work on unless the level placed something.
      {"only colour balls", [](auto& f) { f.board.colourBallsInPlay = 2; }, Click::Nothing,
       Click::Nothing, Click::Nothing, Click::UseNow},
      {"only colour balls, no stock", [](auto& f) { f.board.colourBallsInPlay = 2, f.count = 0; },
       Click::Nothing, Click::Nothing, Click::Nothing, Click::BoosterShop},
      {"only colour balls, armed",
       [](auto& f) { f.board.colourBallsInPlay = 2, f.hasProcess = f.isFocused = true; },
       Click::Nothing, Click::Nothing, Click::Nothing, Click::NotEnoughPopup},
      {"only colour balls and a placed obstacle",
       [](auto& f) { f.board.colourBallsInPlay = 2, f.board.levelPlacedObstacles = 1; }, Click::Arm,
       Click::Nothing, Click::Arm, Click::UseNow},
      {"only colour balls and a placed piece",
       [](auto& f) { f.board.colourBallsInPlay = 2, f.board.levelPlacedPieces = 1; }, Click::Arm,
       Click::Arm, Click::Arm, Click::UseNow},
      {"one colour ball among the pieces", [](auto& f) { f.board.colourBallsInPlay = 1; },
       Click::Arm, Click::Arm, Click::Arm, Click::UseNow},
      {"only a placed obstacle", [](auto& f) { f.board = {.levelPlacedObstacles = 1}; }, Click::Arm,
       Click::NotEnoughPopup, Click::Arm, Click::NotEnoughPopup},
      {"only placed pieces", [](auto& f) { f.board = {.levelPlacedPieces = 2}; }, Click::Arm,
       Click::Arm, Click::Arm, Click::UseNow},
  };
  for (const auto& row : rows) {
    const struct {
      PowerUpType type;
      Click expected;
    } boosters[] = {{PowerUpType::Hammer, row.hammer},
                    {PowerUpType::ColorfulBall, row.colourBall},
                    {PowerUpType::BombBall, row.bombBall},
                    {PowerUpType::Plane, row.planes}};
    for (const auto& booster : boosters) {
      // Rebuilt for every booster, so a change made for one cannot reach the next. The board
      // starts with 2 pieces, so a change to 2 colour balls leaves no ordinary piece, while 1
      // leaves one. Rows that assign the whole board also drop those 2 pieces back to the default.
      BoosterClickFacts facts = Ready(booster.type);
      row.change(facts);
      EXPECT_EQ(DecideClick(facts), booster.expected)
          << row.situation << ": " << ToString(booster.type);
    }
  }
}

// The report and the click's outcome are separate answers. With another booster armed, DecideClick
// gives Nothing for the planes in the table above, yet the use is reported here. A running plane
// wave gives Nothing too but reports no use, so one cannot be derived from the other.
TEST(BoosterClickTest, ThePlanesCountAUseWheneverTheCommonRulePasses) {
  const struct {
    const char* situation;
    std::function<void(BoosterClickFacts&)> change;
    bool reported;
  } rows[] = {
      {"ready", [](auto&) {}, true},
      // The press then does nothing, but the use is counted all the same.
      {"another booster armed", [](auto& f) { f.isFocused = true; }, true},
      {"plane wave running", [](auto& f) { f.planeWaveRunning = true; }, false},
      {"reward animation running", [](auto& f) { f.hasRewardAnimation = true; }, false},
      {"no stock", [](auto& f) { f.count = 0; }, false},
      {"locked", [](auto& f) { f.levelNumber = 2; }, false},
      {"only a placed obstacle", [](auto& f) { f.board = {.levelPlacedObstacles = 1}; }, false},
  };
  for (const auto& row : rows) {
    BoosterClickFacts facts = Ready(PowerUpType::Plane);
    row.change(facts);
    EXPECT_EQ(PlaneUseReported(facts), row.reported) << row.situation;
  }
  // The same ready facts give true for the planes in the first row, so only the type makes the
  // difference.
  EXPECT_FALSE(PlaneUseReported(Ready(PowerUpType::Hammer))) << "only the planes report here";
}

}  // namespace
}  // namespace game
