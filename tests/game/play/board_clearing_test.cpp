/*
 * Checks how the spawner keeps its list of pieces on the board and empties it, completely after a
 * win or partly for a continue. The fixture adds the event hub, game manager, effects and red line
 * to the piece world and wires them by hand. Pieces are spawned held and registered directly, so
 * none of them falls and their heights stay as given. Both clearings are spread over time, so the
 * tests step to moments between two pieces and count the layers left on each.
 */
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/effects/vfx_controller.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/limit_line.h"
#include "tests/game/pieces/piece_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::pieces_test {
namespace {

using C = ColorType;

class BoardClearingTest : public PieceTest {
 protected:
  // The pool's templates, by index.
  static constexpr int kTwoRings = 0;

  void SetUp() override {
    // The event hub comes first, as in the game scene, so that the spawner subscribes to it.
    hub = GameObject::Create("Events")->AddComponent<EventManager>();
    PieceTest::SetUp();
    games = play->AddComponent<GameManager>();
    vfx = play->AddComponent<VFXController>();
    smoke = GameObject::Create("SmokeTrail");
    // Starts switched off, so finding it active later proves that the clearing turned it on.
    smoke->SetActive(false);
    vfx->smokeTrails = {smoke};
    redLine = GameObject::Create("RedLine")->AddComponent<LimitLine>();
    GameObject* countdown = GameObject::Create("Countdown", redLine->gameObject());
    countdown->SetActive(false);
    redLine->_countdownObject = &countdown->transform();
    // The spawner is given no red line of its own here; the interface holds the reference.
    ui->limitLine = redLine;
    pooling->CreatePool({Template(ObjectShape::Circle, 3, 2)});
  }
  /// A held (static) piece put straight on the board at height `y`.
  ExplodableMultiObjectHandler* OnBoard(float x, float y) {
    ExplodableMultiObjectHandler* piece = Spawn(kTwoRings, {x, y}, {C::Red, C::Blue});
    // Held pieces are not released in these tests, so they have to be registered by hand.
    slots->AddActiveList(piece);
    return piece;
  }
  /// Parts still on the board (a fully cleared piece is back in its pool, inactive).
  static size_t LayersLeft(const ExplodableMultiObjectHandler* piece) {
    // The piece's own state comes first: a pooled piece counts as 0 whatever state its parts have
    // been reset to.
    return piece->gameObject()->activeSelf() ? piece->GetAllActiveInsideHandlers().size() : 0;
  }

  EventManager* hub = nullptr;
  GameManager* games = nullptr;
  VFXController* vfx = nullptr;
  GameObject* smoke = nullptr;
  LimitLine* redLine = nullptr;
};

TEST_F(BoardClearingTest, ReleasedPieceJoinsTheBoardOnce) {
  slots->colorValueDictionary = {{C::Red, 1}, {C::Blue, 0}};
  slots->prefabIndexSpawnCountDictionary = {{kTwoRings, 1}};
  EXPECT_FALSE(slots->HasAnyExplodableMultiObjectHandler());
  // Green is missing from the colour budget on purpose: if joining the board returned colours, a
  // new green entry would appear in the comparison below.
  ExplodableMultiObjectHandler* piece = Spawn(kTwoRings, {6, 4}, {C::Green, C::Green});
  slots->AddActiveList(piece);
  slots->AddActiveList(piece);
  EXPECT_EQ(slots->activeExplodableMultiObjectHandlers,
            std::vector<ExplodableMultiObjectHandler*>{piece});
  EXPECT_EQ(slots->prefabIndexSpawnCountDictionary, (CircleSlotManager::SpawnPlan{{kTwoRings, 1}}))
      << "a plain piece gives nothing back";
  EXPECT_EQ(slots->colorValueDictionary, (ColorValueDictionary{{C::Red, 1}, {C::Blue, 0}}));
  EXPECT_TRUE(slots->HasAnyExplodableMultiObjectHandler());
}

// Covers a loss, a repeated win event and the spacing between pieces, all on one board of four.
TEST_F(BoardClearingTest, WinClearsEveryPieceOneByOne) {
  std::vector<ExplodableMultiObjectHandler*> pieces;
  // Places the pieces at x -3, -1, 1 and 3.
  for (int i = 0; i < 4; ++i) pieces.push_back(OnBoard(-3.0f + 2 * i, 2));
  slots->AddActiveList(pieces[0]);  // registered once
  ASSERT_EQ(slots->activeExplodableMultiObjectHandlers.size(), 4u);
  // The spawner hears the level's finish event.
  hub->FinishLevel(false);
  StepSeconds(1);
  EXPECT_EQ(LayersLeft(pieces[0]), 2u) << "a loss clears nothing";
  EXPECT_FALSE(games->isGameFinish);

  hub->FinishLevel(true);
  hub->FinishLevel(true);  // at most one clearing per scene run
  // Lands in the short gap between the first two pieces: the first is cleared, the second still
  // has both layers. A change to the delay or the spacing would move this gap.
  StepSeconds(0.76);
  EXPECT_TRUE(games->isGameFinish);
  EXPECT_EQ(LayersLeft(pieces[0]), 0u);
  EXPECT_EQ(LayersLeft(pieces[1]), 2u) << "ten things or fewer: 0.1 s apart";
  EXPECT_FALSE(slots->IsAllObjectDestroyed());
  // The three remaining pieces follow 0.1 s apart, so about 0.3 s is needed and 0.45 leaves some
  // slack.
  StepSeconds(0.45);
  for (auto* piece : pieces) EXPECT_EQ(LayersLeft(piece), 0u);
  EXPECT_TRUE(slots->IsAllObjectDestroyed());
}

// The marker is at 3, so the pieces at y 4 and 5 go and the one at y 1 stays. It is registered
// between the other two, so skipping it must not end the clearing early.
TEST_F(BoardClearingTest, ContinueClearsNewestFirstAndOnlyAboveTheMarker) {
  SetExplosionMarker(3);
  ExplodableMultiObjectHandler* oldAbove = OnBoard(-6, 4);
  ExplodableMultiObjectHandler* below = OnBoard(0, 1);
  ExplodableMultiObjectHandler* newAbove = OnBoard(6, 5);
  slots->colorValueDictionary = {{C::Red, 1}, {C::Blue, 1}};
  redLine->StartCountdown();
  ASSERT_TRUE(redLine->IsCountdownActive());
  slots->ExplodeHalfOfCircles();
  EXPECT_FALSE(redLine->IsCountdownActive()) << "a continue stops the red line";
  // Short enough to come before the first burst: all three pieces still have two layers each, 6 in
  // total.
  StepSeconds(0.1);
  EXPECT_TRUE(smoke->activeSelf()) << "the clearing effect";
  ASSERT_EQ(LayersLeft(oldAbove) + LayersLeft(below) + LayersLeft(newAbove), 6u);
  StepSeconds(0.5);  // 0.25 s, then one piece every 1/3 s
  EXPECT_EQ(LayersLeft(newAbove), 0u);
  EXPECT_EQ(LayersLeft(oldAbove), 2u);
  StepSeconds(1);
  EXPECT_EQ(LayersLeft(oldAbove), 0u);
  EXPECT_EQ(LayersLeft(below), 2u);
  EXPECT_EQ(slots->activeExplodableMultiObjectHandlers,
            std::vector<ExplodableMultiObjectHandler*>{below});
  // Two cleared pieces each return one red and one blue, so both counts go from 1 to 3; the piece
  // below the marker returns nothing.
  EXPECT_EQ(slots->colorValueDictionary, (ColorValueDictionary{{C::Red, 3}, {C::Blue, 3}}))
      << "cleared layers give their colours back";
}

}  // namespace
}  // namespace game::pieces_test
