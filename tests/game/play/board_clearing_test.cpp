#include "game/play/circle_slot_manager.h"
#include "tests/game/pieces/piece_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::pieces_test {
namespace {

using C = ColorType;

constexpr int kTwoRings = 0;

struct ClearingWorld : RecordingWorld {
  int clearingEffects = 0;
  int countdownStops = 0;
  bool finished = false;
  void ExplodeCircles() override { ++clearingEffects; }
  void StopRedLineCountdown() override { ++countdownStops; }
  void SetGameFinish() override { finished = true; }

  ExplodableMultiObjectHandler* ball = nullptr;
  ExplodableMultiObjectHandler* ballReplaced = nullptr;
  int ballUses = 0;
  bool UseBallBooster(ExplodableMultiObjectHandler& piece,
                      ExplodableMultiObjectHandler*& replaced) override {
    if (&piece != ball) return false;
    ++ballUses;
    replaced = ballReplaced;
    return true;
  }
};

class BoardClearingTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    PieceWorld::SetCurrent(&clearing);
    pooling->CreatePool({Template(ObjectShape::Circle, 3, 2)});
  }
  /// A held (static) piece put straight on the board at height `y`.
  ExplodableMultiObjectHandler* OnBoard(float x, float y) {
    ExplodableMultiObjectHandler* piece = Spawn(kTwoRings, {x, y}, {C::Red, C::Blue});
    slots->AddActiveList(piece);
    return piece;
  }
  /// Parts still on the board (a fully cleared piece is back in its pool, inactive).
  static size_t LayersLeft(const ExplodableMultiObjectHandler* piece) {
    return piece->gameObject()->activeSelf() ? piece->GetAllActiveInsideHandlers().size() : 0;
  }

  ClearingWorld clearing;
};

TEST_F(BoardClearingTest, ReleasedBallGivesBackWhatItReplacedOnce) {
  slots->colorValueDictionary = {{C::Red, 1}, {C::Blue, 0}};
  slots->prefabIndexSpawnCountDictionary = {{kTwoRings, 1}};
  clearing.ballReplaced = Spawn(kTwoRings, {-6, 4}, {C::Red, C::Blue});
  clearing.ballReplaced->prefabIndex = kTwoRings;
  clearing.ball = Spawn(kTwoRings, {6, 4}, {C::Green, C::Green});
  OnBoard(0, 4);
  EXPECT_EQ(clearing.ballUses, 0) << "a plain piece is no booster use";
  slots->AddActiveList(clearing.ball);
  slots->AddActiveList(clearing.ball);
  EXPECT_EQ(clearing.ballUses, 1);
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary, (CircleSlotManager::SpawnPlan{{kTwoRings, 2}}));
  EXPECT_EQ(slots->colorValueDictionary, (ColorValueDictionary{{C::Red, 2}, {C::Blue, 1}}));
  EXPECT_TRUE(slots->HasAnyExplodableMultiObjectHandler());
}

TEST_F(BoardClearingTest, WinClearsEveryPieceOneByOne) {
  std::vector<ExplodableMultiObjectHandler*> pieces;
  for (int i = 0; i < 4; ++i) pieces.push_back(OnBoard(-3.0f + 2 * i, 2));
  slots->AddActiveList(pieces[0]);  // registered once
  ASSERT_EQ(slots->activeExplodableMultiObjectHandlers.size(), 4u);
  slots->FinishLevel(false);
  StepSeconds(1);
  EXPECT_EQ(LayersLeft(pieces[0]), 2u) << "a loss clears nothing";

  slots->FinishLevel(true);
  StepSeconds(0.76);
  EXPECT_TRUE(clearing.finished);
  EXPECT_EQ(LayersLeft(pieces[0]), 0u);
  EXPECT_EQ(LayersLeft(pieces[1]), 2u) << "ten things or fewer: 0.1 s apart";
  EXPECT_FALSE(slots->IsAllObjectDestroyed());
  StepSeconds(0.45);
  for (auto* piece : pieces) EXPECT_EQ(LayersLeft(piece), 0u);
  EXPECT_TRUE(slots->IsAllObjectDestroyed());
}

TEST_F(BoardClearingTest, ContinueClearsNewestFirstAndOnlyAboveTheMarker) {
  SetExplosionMarker(3);
  ExplodableMultiObjectHandler* oldAbove = OnBoard(-6, 4);
  ExplodableMultiObjectHandler* below = OnBoard(0, 1);
  ExplodableMultiObjectHandler* newAbove = OnBoard(6, 5);
  slots->colorValueDictionary = {{C::Red, 1}, {C::Blue, 1}};
  slots->ExplodeHalfOfCircles();
  EXPECT_EQ(clearing.countdownStops, 1);
  StepSeconds(0.1);
  EXPECT_EQ(clearing.clearingEffects, 1);
  ASSERT_EQ(LayersLeft(oldAbove) + LayersLeft(below) + LayersLeft(newAbove), 6u);
  StepSeconds(0.5);  // 0.25 s, then one piece every 1/3 s
  EXPECT_EQ(LayersLeft(newAbove), 0u);
  EXPECT_EQ(LayersLeft(oldAbove), 2u);
  StepSeconds(1);
  EXPECT_EQ(LayersLeft(oldAbove), 0u);
  EXPECT_EQ(LayersLeft(below), 2u);
  EXPECT_EQ(slots->activeExplodableMultiObjectHandlers,
            std::vector<ExplodableMultiObjectHandler*>{below});
  EXPECT_EQ(slots->colorValueDictionary, (ColorValueDictionary{{C::Red, 3}, {C::Blue, 3}}))
      << "cleared layers give their colours back";
}

}  // namespace
}  // namespace game::pieces_test
