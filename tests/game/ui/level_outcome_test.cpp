// The win routine of the gameplay canvas: it waits for the board clearing before it pays.

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/economy/coin_manager.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/ui_controller.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "tests/game/pieces/piece_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::pieces_test {
namespace {

using engine::Text;

class LevelOutcomeTest : public PieceTest {
 protected:
  void SetUp() override {
    // The hub first, as in the game scene, so that the spawner and the canvas subscribe.
    hub = GameObject::Create("Events")->AddComponent<EventManager>();
    PieceTest::SetUp();
    games = play->AddComponent<GameManager>();
    screens = GameObject::Create("Screens")->AddComponent<ScreenManager>();
    canvas = GameObject::Create("Canvas")->AddComponent<CanvasController>();
    canvas->finishPanel = GameObject::Create("Finish");
    canvas->winPanel = GameObject::Create("Win", canvas->finishPanel);
    canvas->finishPanel->SetActive(false);
    canvas->winPanel->SetActive(false);
    canvas->levelCompletedTMP = GameObject::Create("Completed")->AddComponent<Text>();
    canvas->finishCurrencyText = GameObject::Create("Won")->AddComponent<Text>();
    pooling->CreatePool({Template(ObjectShape::Circle, 3, 2)});
  }

  EventManager* hub = nullptr;
  GameManager* games = nullptr;
  ScreenManager* screens = nullptr;
  CanvasController* canvas = nullptr;
};

TEST_F(LevelOutcomeTest, WinPanelAndRewardWaitForTheClearedBoardThenTheLevelAdvances) {
  for (int i = 0; i < 3; ++i) {
    slots->AddActiveList(Spawn(0, {-2.0f + 2 * i, 2}, {ColorType::Red, ColorType::Blue}));
  }
  canvas->SetCurrency(0);  // a new player's first write: the initial amount
  const float before = canvas->Currency();
  canvas->maxLevel = 20;
  canvas->loopStartLevel = 10;
  canvas->SetLevel(20);
  canvas->SetCurrentLevel(24);
  ui->isLevelCompleted = true;  // the goals check saw every goal met

  hub->FinishLevel(true);
  EXPECT_EQ(screens->lastScreen, ScreenType::FINISH);
  StepSeconds(0.8);
  ASSERT_TRUE(games->isGameFinish) << "the clearing has started";
  EXPECT_FALSE(slots->IsAllObjectDestroyed());
  EXPECT_FALSE(canvas->winPanel->activeInHierarchy());
  EXPECT_EQ(canvas->Currency(), before) << "nothing paid before the board is clear";
  EXPECT_EQ(canvas->Level(), 20);

  ASSERT_TRUE(driver.RunUntil([&] { return canvas->winPanel->activeInHierarchy(); }, 60));
  EXPECT_TRUE(slots->IsAllObjectDestroyed());
  const int reward = CoinManager::LevelReward();
  EXPECT_EQ(canvas->Currency(), before + static_cast<float>(reward));
  EXPECT_EQ(canvas->finishCurrencyText->text, std::to_string(reward));
  EXPECT_EQ(canvas->levelCompletedTMP->text, "Level  25");
  EXPECT_EQ(canvas->Level(), 10) << "past the last level the loop starts again";
  EXPECT_EQ(canvas->CurrentLevel(), 25);

  StepSeconds(1);
  EXPECT_EQ(canvas->Currency(), before + static_cast<float>(reward)) << "paid once";
}

}  // namespace
}  // namespace game::pieces_test

namespace game::pieces_test {
namespace {

TEST_F(LevelOutcomeTest, CoinContinuePaysExactlyItsPriceOrSendsThePlayerToTheShop) {
  auto* coins = GameObject::Create("Coins")->AddComponent<CoinManager>();
  struct Case {
    float balance;
    bool continues;
  } cases[] = {{500, true}, {499, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    canvas->SetCurrency(c.balance);
    canvas->SetCurrency(c.balance);  // past the first write, which stores the initial coins
    canvas->_currentContinueCount = 0;
    ui->hasMoveCount = true;
    ui->movesCount = 0;
    screens->lastScreen = ScreenType::FAIL_MOVE;
    canvas->isActivePanelButtons = true;

    canvas->AcceptContinueFromMovePanel();
    if (c.continues) {
      EXPECT_EQ(canvas->Currency(), 0);
      EXPECT_EQ(screens->lastScreen, ScreenType::GAME);
      EXPECT_EQ(ui->movesCount, coins->MovesToAdd);
      EXPECT_EQ(canvas->CurrentContinueCount(), 1);
      EXPECT_TRUE(canvas->ContinuedFromReward());
    } else {
      EXPECT_EQ(canvas->Currency(), 499) << "nothing paid";
      EXPECT_EQ(screens->lastScreen, ScreenType::SHOP);
      EXPECT_EQ(ui->movesCount, 0);
      EXPECT_EQ(canvas->CurrentContinueCount(), 0);
    }
  }
  canvas->isActivePanelButtons = false;  // a popup in transition ignores the tap
  canvas->SetCurrency(800);
  canvas->AcceptContinueFromMovePanel();
  EXPECT_EQ(canvas->Currency(), 800);
}

}  // namespace
}  // namespace game::pieces_test
