// The win routine of the gameplay canvas: it waits for the board clearing before it pays.

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/economy/coin_manager.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/ui_controller.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "tests/game/pieces/piece_test_support.h"
#include "tests/support/engine_test.h"
#include "tests/support/sound_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game::pieces_test {
namespace {

using engine::Text;

// Adds to the piece fixture what the win routine works with: the event hub, game manager, screen
// manager and a canvas with its finish panel, win panel and result labels. Widgets that only some
// tests need, such as confetti or the double-coin button, are added by those tests.
class LevelOutcomeTest : public PieceTest {
 protected:
  void SetUp() override {
    // The hub first, as in the game scene, so that the spawner and the canvas subscribe.
    hub = GameObject::Create("Events")->AddComponent<EventManager>();
    PieceTest::SetUp();
    // Follows the base SetUp because it uses play, an object of the base fixture.
    games = play->AddComponent<GameManager>();
    screens = GameObject::Create("Screens")->AddComponent<ScreenManager>();
    canvas = GameObject::Create("Canvas")->AddComponent<CanvasController>();
    canvas->finishPanel = GameObject::Create("Finish");
    // The win panel is a child of the finish panel, so it is active in the hierarchy only when
    // both are switched on. That is the condition the tests wait for.
    canvas->winPanel = GameObject::Create("Win", canvas->finishPanel.get());
    canvas->finishPanel->SetActive(false);
    canvas->winPanel->SetActive(false);
    canvas->levelCompletedTMP = GameObject::Create("Completed")->AddComponent<Text>();
    canvas->finishCurrencyText = GameObject::Create("Won")->AddComponent<Text>();
    // One pool of circles, which the tests reach as index 0 in Spawn.
    pooling->CreatePool({Template(ObjectShape::Circle, 3, 2)});
  }

  EventManager* hub = nullptr;
  GameManager* games = nullptr;
  ScreenManager* screens = nullptr;
  CanvasController* canvas = nullptr;
};

TEST_F(LevelOutcomeTest, WinPanelAndRewardWaitForTheClearedBoardThenTheLevelAdvances) {
  for (int i = 0; i < 3; ++i) {
    // Three pieces at x = -2, 0 and 2 give the routine a board to clear.
    slots->AddActiveList(Spawn(0, {-2.0f + 2 * i, 2}, {ColorType::Red, ColorType::Blue}));
  }
  canvas->SetCurrency(0);  // a new player's first write: the initial amount
  const float before = canvas->Currency();
  canvas->maxLevel = 20;
  canvas->loopStartLevel = 10;
  // The saved level is already the maximum, so the advance goes past it and lands on 10, the loop
  // start. The completed count has no such bound and goes from 24 to 25.
  canvas->SetLevel(20);
  canvas->SetCurrentLevel(24);
  ui->isLevelCompleted = true;  // the goals check saw every goal met
  GameObject* templates = GameObject::Create("Templates");
  // Under an inactive parent the confetti template does not wake, so an Awake in the journal
  // stands for a copy made at the win.
  templates->SetActive(false);
  canvas->confetti = GameObject::Create("Confetti", templates);
  canvas->confetti->AddComponent<test::Recorder>(&journal);
  canvas->finishConfetties = GameObject::Create("FinishConfetti", canvas->winPanel.get());
  canvas->finishConfetties->SetActive(false);

  hub->FinishLevel(true);
  EXPECT_EQ(screens->lastScreen, ScreenType::FINISH);
  auto awoken = [&] {
    return std::count_if(journal.begin(), journal.end(),
                         [](const std::string& step) { return step.ends_with(".Awake"); });
  };
  EXPECT_EQ(awoken(), 1) << "one confetti at the win";
  // Long enough for the clearing to start but not to finish. The checks that follow pin the state
  // in between: panel hidden, coins and level unchanged.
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
  // The label shows the level just finished, index 24 counted from one, and not the one that comes
  // next.
  EXPECT_EQ(canvas->levelCompletedTMP->text, "Level  25");
  EXPECT_EQ(canvas->Level(), 10) << "past the last level the loop starts again";
  EXPECT_EQ(canvas->CurrentLevel(), 25);
  EXPECT_FALSE(canvas->finishConfetties->activeSelf());

  // The two steps bracket the half second: at 0.45 s the confetti is still off, at 0.55 s it is
  // on.
  StepSeconds(0.45);
  EXPECT_FALSE(canvas->finishConfetties->activeSelf());
  StepSeconds(0.1);
  EXPECT_TRUE(canvas->finishConfetties->activeSelf()) << "0.5 s after the advance";
  // A further second gives a repeated payment or a second confetti time to show.
  StepSeconds(1);
  EXPECT_EQ(canvas->Currency(), before + static_cast<float>(reward)) << "paid once";
  EXPECT_EQ(awoken(), 1);
}

TEST_F(LevelOutcomeTest, TheWinSoundsAsTheWinPanelShows) {
  test::SoundLog played;
  slots->AddActiveList(Spawn(0, {0, 2}, {ColorType::Red, ColorType::Blue}));
  ui->isLevelCompleted = true;
  hub->FinishLevel(true);
  bool early = false;
  ASSERT_TRUE(driver.RunUntil(
      [&] {
        const bool shown = canvas->winPanel->activeInHierarchy();
        // Latches a win sound heard on any check before the panel is up. The count alone, read at
        // the end, could not tell early from on time.
        early = early || (!shown && played.Count("win") > 0);
        return shown;
      },
      240));
  EXPECT_FALSE(early) << "not while the board clears";
  EXPECT_EQ(played.Count("win"), 1);
  // Two more seconds make sure the sound is not played again.
  StepSeconds(2);
  EXPECT_EQ(played.Count("win"), 1);
}

TEST_F(LevelOutcomeTest, DoubleCoinFliesOneCoinPerRewardCoinThenShowsTheDoubledReward) {
  auto* coins = GameObject::Create("Coins")->AddComponent<CoinManager>();
  const int reward = CoinManager::LevelReward();
  // With a reward above maxCoins there could not be one coin per reward coin, and the exact counts
  // below would not hold.
  ASSERT_LE(reward, coins->maxCoins) << "every coin flies";
  GameObject* button = GameObject::Create("DoubleCoin");
  button->AddComponent<engine::RectTransform>();
  canvas->doubleCoinButton = button->AddComponent<engine::Button>();
  canvas->finishCoinImage = &GameObject::Create("CoinIcon")->transform();
  // Uses up the first coin write, so that the 200 set next is stored as given.
  driver.RunFrame();  // the first frame stores the initial coins
  canvas->SetCurrency(200);
  canvas->finishCurrencyText->text = std::to_string(reward);
  std::vector<float> writes;
  canvas->onCurrencyChanged.Add([&] { writes.push_back(canvas->Currency()); });

  canvas->GiveDoubleCoin();
  EXPECT_FALSE(canvas->doubleCoinButton->interactable);
  // The queue holds the coins not in flight: taking one for each reward coin leaves maxCoins -
  // reward.
  EXPECT_EQ(coins->goldsQueue.size(), static_cast<size_t>(coins->maxCoins - reward));
  EXPECT_TRUE(writes.empty()) << "credited as the coins land";
  StepSeconds(1.5);
  EXPECT_EQ(canvas->Currency(), 200 + static_cast<float>(reward));
  ASSERT_EQ(writes.size(), static_cast<size_t>(reward)) << "one write per landed coin";
  // Each landing adds exactly one coin, so the balances seen run 201, 202 and so on up to 200 +
  // reward.
  for (size_t i = 0; i < writes.size(); ++i) EXPECT_EQ(writes[i], 201 + static_cast<float>(i));
  // All the coins have landed by now, yet the label still shows the single reward; the doubled
  // number follows within the next 0.6 s.
  EXPECT_EQ(canvas->finishCurrencyText->text, std::to_string(reward));
  StepSeconds(0.6);
  EXPECT_EQ(canvas->finishCurrencyText->text, std::to_string(reward * 2));
}

}  // namespace
}  // namespace game::pieces_test

namespace game::pieces_test {
namespace {

TEST_F(LevelOutcomeTest, CoinContinuePaysExactlyItsPriceOrSendsThePlayerToTheShop) {
  auto* coins = GameObject::Create("Coins")->AddComponent<CoinManager>();
  struct Case {
    // The two balances sit on either side of the price: 500 just covers it and leaves 0, while 499
    // is one coin short and must stay untouched.
    float balance;
    bool continues;
  } cases[] = {{500, true}, {499, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    canvas->SetCurrency(c.balance);
    canvas->SetCurrency(c.balance);  // past the first write, which stores the initial coins
    // The paid case leaves this count at 1, so it is put back before the second case expects 0.
    canvas->_currentContinueCount = 0;
    ui->hasMoveCount = true;
    // Out of moves, so the count afterwards is exactly what the continue added.
    ui->movesCount = 0;
    screens->lastScreen = ScreenType::FAIL_MOVE;
    // The button acts only while this flag is set, so both cases need it on; the end of the test
    // covers it switched off.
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
  // 800 would cover the price, so an unchanged balance can only come from the flag.
  canvas->SetCurrency(800);
  canvas->AcceptContinueFromMovePanel();
  EXPECT_EQ(canvas->Currency(), 800);
}

}  // namespace
}  // namespace game::pieces_test
