// The booster bar in the built game scene of the shipped content: its looks by level, the
// introduction of a newly unlocked booster and the hooks of the coins and the last move.
#include "engine/store/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boosters/hammer_controller.h"
#include "game/boosters/powerup_manager.h"
#include "game/boosters/tutorial_manager.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/ui_controller.h"
#include "game/ui/button_handler.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "tests/game/scenes/scene_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using engine::PlayerPrefs;
using scene_test::Content;

// Keys of the saved state, which the tests write before the scene starts and read back after a
// claim.
constexpr const char* kIntroduced = "Booster_Hammer_Introduced";
constexpr const char* kCount = "Booster_Hammer_Count";

// Fixture whose StartLevel can be called repeatedly in one test. Each call starts the game again
// and points `hammer` at the new scene's controller, so part pointers taken from an earlier call
// must not be kept.
class BoosterBarTest : public scene_test::GameSceneTest {
 protected:
  /// Level `level` from a fresh install, the saved state then set by `save`; the scene's first
  /// frames have run.
  void StartLevel(int level, const std::function<void()>& save = {}) {
    // The order matters: wipe, apply the level, run `save`, then start. `save` comes after the
    // level option so that its values win, and before StartGame so that the scene starts from
    // them.
    PlayerPrefs::DeleteAll();
    app::Options options;
    options.level = level;
    std::string error;
    ASSERT_TRUE(app::ApplyLevelOption(options, Content(), store, error)) << error;
    if (save) save();
    app::StartGame(options, Content(), 32);
    driver.RunFrames(2);
    ASSERT_NE(PowerupManager::instance, nullptr);
    ASSERT_FALSE(PowerupManager::instance->PowerUpsControllers.empty());
    // The hammer is expected first in the list. The cast gives null for another kind of
    // controller, which the next line reports.
    hammer = dynamic_cast<HammerController*>(PowerupManager::instance->PowerUpsControllers[0]);
    ASSERT_NE(hammer, nullptr);
  }
  // Reads the part's own switch, not whether its parents are shown, so a part of a hidden bar can
  // still count as shown.
  bool Shown(const engine::Component* part) const { return part->gameObject()->activeSelf(); }

  HammerController* hammer = nullptr;
};

// Each row of the table starts a game of its own, and the two text columns drive the expectations:
// a lock text means locked, a count text means in stock, and neither means unlocked but used up.
TEST_F(BoosterBarTest, EachButtonShowsItsLookByTheLevelTheIntroductionAndTheStock) {
  const struct {
    const char* name;
    int level;
    bool introduced;
    int count;
    const char* lockText;  ///< locked when set
    const char* countText;
  } cases[] = {
      {"below its level", 2, false, 3, "Level 3", nullptr},
      {"past its level, never introduced", 6, false, 3, "Level 3", nullptr},
      {"introduced, in stock", 6, true, 3, nullptr, "3"},
      {"introduced, used up", 6, true, 0, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(c.level, [&] {
      // Clears a mark that applying the level may have left, so that the row's flag alone decides.
      store.DeleteKey(kIntroduced);
      if (c.introduced) PlayerPrefs::SetInt(kIntroduced, 1);
      PlayerPrefs::SetInt(kCount, c.count);
    });
    const bool locked = c.lockText != nullptr;
    EXPECT_EQ(hammer->button->enabled(), !locked);
    EXPECT_EQ(Shown(hammer->lock_text.get()), locked);
    EXPECT_EQ(Shown(hammer->item.get()), !locked);
    EXPECT_EQ(hammer->lockedObject->activeSelf(), locked);
    // The frame follows the same lock state: passive while locked, active otherwise.
    EXPECT_EQ(hammer->frame->sprite, locked ? hammer->passiveFrame : hammer->activeFrame);
    if (locked) {
      EXPECT_EQ(hammer->lock_text->text, c.lockText);
    }
    EXPECT_EQ(Shown(hammer->imageTextBG.get()), c.countText != nullptr);
    if (c.countText) {
      EXPECT_EQ(hammer->boosterCountText->text, c.countText);
    }
    // The plus button and its text belong to this third state alone, so they must be hidden both
    // when locked and when a count shows.
    const bool outOfStock = !locked && !c.countText;
    EXPECT_EQ(Shown(hammer->plusButton.get()), outOfStock);
    EXPECT_EQ(Shown(hammer->text.get()), outOfStock);
    // The bar's other buttons stay locked while their levels are ahead.
    const engine::GameObject* bar = hammer->gameObject()->parent();
    ASSERT_EQ(bar->childCount(), 4);
    constexpr int kUnlockLevels[4] = {3, 6, 7, 9};  // the shipped boosters' levels, in bar order
    // Starts at 1 because button 0 is the hammer, checked above.
    for (int i = 1; i < 4; ++i) {
      const int unlockLevel = kUnlockLevels[i];
      const engine::GameObject* label = bar->GetChild(i)->Find("Frame")->Find("Lock Label");
      EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Level " + std::to_string(unlockLevel));
      // The label's text is checked at each level, its visibility only while the unlock level is
      // ahead. At level 6 that covers the buttons of levels 7 and 9, while the one of level 6 is
      // left open.
      if (c.level < unlockLevel) {
        EXPECT_TRUE(label->activeSelf());
      }
    }
  }
}

// Follows the introduction in order: panel up and booster locked, claim, panel closed with the
// hand still pointing, then the first press that ends the guidance.
TEST_F(BoosterBarTest, ThePanelsOfLevelThreeIntroduceTheHammerAndItsHandGoesAtTheFirstPress) {
  StartLevel(3);
  PowerupManager& boosters = *PowerupManager::instance;
  EXPECT_TRUE(boosters.HasTutorial());
  driver.RunSeconds(3);  // the HUD comes in, then the panel and its claim button pop in
  ASSERT_TRUE(boosters.Booster_BasePanel->activeSelf());
  EXPECT_EQ(boosters.unlockedTitleText->text, "Hammer");
  EXPECT_EQ(boosters.unlockedInfoText->text, "Tap any piece on the board to smash it!");
  EXPECT_EQ(boosters.unlockedImage->sprite, hammer->UnlockedImage);
  EXPECT_FALSE(hammer->button->enabled()) << "still locked under the panel";
  // The mark is not saved while the panel merely shows; the claim below writes it.
  EXPECT_FALSE(PlayerPrefs::HasKey(kIntroduced));

  Tap(*boosters.ClaimButton->gameObject());
  EXPECT_EQ(PlayerPrefs::GetInt(kIntroduced), 1);
  EXPECT_TRUE(hammer->button->enabled());
  EXPECT_EQ(hammer->boosterCountText->text, "3");
  EXPECT_TRUE(hammer->_focusButtonArea->activeSelf());
  EXPECT_TRUE(hammer->_canvas->overrideSorting) << "drawn over the board's dim";
  engine::Transform& hand = *TutorialManager::instance->hand;
  EXPECT_TRUE(hand.gameObject()->activeSelf());
  // Time for the panel to close. The hand and the panel are checked separately because they end at
  // different moments.
  driver.RunSeconds(0.6);
  EXPECT_FALSE(boosters.Booster_BasePanel->activeSelf());
  EXPECT_TRUE(hand.gameObject()->activeSelf()) << "it stays until the hammer is first used";
  EXPECT_FALSE(boosters.HasTutorial());

  DropHeldPiece();  // something to strike
  Tap(*hammer->button->gameObject());
  // The press arms the hammer, and that same press takes away the focus area and the hand.
  EXPECT_TRUE(hammer->hasProcess);
  EXPECT_FALSE(hammer->_focusButtonArea->activeSelf());
  EXPECT_FALSE(hand.gameObject()->activeSelf());
}

TEST_F(BoosterBarTest, TheNextLevelHasNoIntroductionAndTheLastMoveSwitchesTheButtonsOff) {
  StartLevel(4, [] { PlayerPrefs::SetInt(kIntroduced, 1); });
  EXPECT_FALSE(PowerupManager::instance->HasTutorial());
  // The introduction test finds its panel open after the same three seconds, so a closed panel
  // here means that none is coming.
  driver.RunSeconds(3);
  EXPECT_FALSE(PowerupManager::instance->Booster_BasePanel->activeSelf());

  // Stands in for the wait on the last move. It changes `interactable`, which is separate from the
  // `enabled` flag that the lock uses.
  UIController::instance->ToggleCheckingLine(true);
  EXPECT_FALSE(hammer->button->interactable);
  EXPECT_FALSE(hammer->plusButton->interactable);
  UIController::instance->ToggleCheckingLine(false);
  EXPECT_TRUE(hammer->button->interactable);

  // Every write of the coins refreshes the looks.
  hammer->Count = 0;
  // The extra coin is just the trigger. The stock of 0 set above is what brings the plus button
  // up.
  CanvasController::instance->SetCurrency(CanvasController::instance->Currency() + 1);
  EXPECT_TRUE(Shown(hammer->plusButton.get()));
}

TEST_F(BoosterBarTest, AnArmedHammerStrikesNothingThroughTheSettingsPopupAndStrikesAfterIt) {
  StartLevel(4, [] { PlayerPrefs::SetInt(kIntroduced, 1); });
  driver.RunSeconds(3);
  DropHeldPiece();
  driver.RunSeconds(2);  // the piece lies in the container
  // Taken once and used for both taps, which works because the piece has come to rest. The same
  // point must do nothing under the popup and strike after it closes.
  const engine::Vector2 piece =
      Screen(CircleSlotManager::Instance->activeExplodableMultiObjectHandlers.front()
                 ->GetOuterMostObjectHandler()
                 ->transform()
                 .position());
  Tap(*hammer->button->gameObject());
  ASSERT_TRUE(hammer->hasProcess);
  // Remembered so that the checks can tell a use (one less) from no use, whatever stock the level
  // starts with.
  const int stock = hammer->Count;

  ScreenManager& screens = *ScreenManager::instance;
  Tap(*UIController::instance->settings->gameObject());
  driver.RunSeconds(0.4);
  ASSERT_EQ(screens.lastScreen, ScreenType::SETTINGS);
  TapAt(piece);  // on the popup, over the piece
  EXPECT_TRUE(hammer->hasProcess);
  EXPECT_EQ(hammer->Count, stock);

  Tap(*screens.settingsBackButton->gameObject());
  driver.RunSeconds(0.5);
  EXPECT_TRUE(hammer->hasProcess) << "still armed";
  EXPECT_EQ(hammer->Count, stock);
  TapAt(piece);
  EXPECT_FALSE(hammer->hasProcess);
  EXPECT_EQ(hammer->Count, stock - 1);
}

// Runs the purchase twice from an empty stock, first one coin short and then with the exact price,
// and follows the screens each path goes through.
TEST_F(BoosterBarTest, AUsedUpBoosterOpensItsShopWhoseBuyButtonPaysOrSendsToTheCoinShop) {
  StartLevel(4, [] {
    PlayerPrefs::SetInt(kIntroduced, 1);
    PlayerPrefs::SetInt(kCount, 0);
    PlayerPrefs::SetFloat("Currency", 499);
  });
  driver.RunSeconds(3);
  ScreenManager& screens = *ScreenManager::instance;
  PowerupManager& boosters = *PowerupManager::instance;
  Tap(*hammer->plusButton->gameObject());
  EXPECT_EQ(screens.lastScreen, ScreenType::BOOSTER_SHOP);
  driver.RunSeconds(0.4);
  const engine::Transform* shop = screens.boosterShopPopup.get();
  EXPECT_EQ(boosters.boosterShopTitle_Text->text, "Hammer");
  EXPECT_EQ(boosters.boosterShopCoin_Text->text, "500") << "ten level rewards of 50";
  EXPECT_EQ(boosters.boosterShop_Image->sprite, hammer->UnlockedImage);
  EXPECT_NE(ShownButtonNamed(shop, "Video Button"), nullptr) << "one booster for a video";

  // One coin short: the coin shop, whose back button returns to the offer.
  Tap(Child(shop, "Buy Button"));
  EXPECT_EQ(screens.lastScreen, ScreenType::SHOP);
  // Lets the screen change finish before the next tap, as the pauses after the other changes do.
  driver.RunSeconds(0.9);
  Tap(*screens.shopBackButton->gameObject());
  EXPECT_EQ(screens.lastScreen, ScreenType::BOOSTER_SHOP);
  driver.RunSeconds(0.9);

  // Exactly the price, so the balance must end at 0 and having just enough must be accepted.
  CanvasController::instance->SetCurrency(500);
  Tap(Child(shop, "Buy Button"));
  EXPECT_EQ(screens.lastScreen, ScreenType::GAME);
  EXPECT_EQ(CanvasController::instance->Currency(), 0);
  EXPECT_TRUE(Shown(hammer->plusButton.get())) << "until the flight lands";
  driver.RunSeconds(1.6);
  EXPECT_FALSE(Shown(hammer->plusButton.get()));
  // From a stock of 0, one purchase adds two. Both the stock and its label are read after the
  // flight, when the plus button has gone.
  EXPECT_EQ(hammer->Count, 2);
  EXPECT_EQ(hammer->boosterCountText->text, "2");
}

}  // namespace
}  // namespace game
