// The booster framework's components on a small stand of their own: one booster used at once (as
// the planes are), the booster manager with its panels, the coin balance and the screen switcher.
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boosters/base_power_up_controller.h"
#include "game/boosters/powerup_manager.h"
#include "game/core/booster_settings.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/button_handler.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "tests/game/boosters/booster_test_support.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

/// A booster that is used the moment it is pressed.
class UsedAtOnce final : public BasePowerUpController {
 public:
  void EnablePowerUp() override { ExecutePowerUp(); }
  void ExecutePowerUp() override {
    ++uses;
    hasProcess = false;
  }
  int uses = 0;
};

using boosters_test::MakeBooster;
using boosters_test::Part;

class BoosterFrameworkTest : public test::EngineTest {
 protected:
  BoosterFrameworkTest() {
    GameObject* managers = GameObject::Create("Managers");
    managers->AddComponent<RemoteConfigManager>()->RemoteConfig.LevelRewardPrice = 50;
    slots = managers->AddComponent<CircleSlotManager>();
    canvas = managers->AddComponent<CanvasController>();
    canvas->currencyText = Part<engine::Text>(managers, "Coins");
    screens = managers->AddComponent<ScreenManager>();
    for (auto [panel, popup, name] :
         {std::tuple{&screens->boosterShopPanel, &screens->boosterShopPopup, "Booster Shop"},
          std::tuple{&screens->shopPanel, &screens->shopPopup, "Shop"}}) {
      GameObject* base = GameObject::Create(name);
      *panel = base;
      *popup = &GameObject::Create("Popup", base)->transform();
      base->SetActive(false);
    }
    screens->gamePanel = GameObject::Create("Game Panel");
    screens->shopBackButton = GameObject::Create("Back")->AddComponent<ButtonHandler>();

    manager = managers->AddComponent<PowerupManager>();
    manager->boosterShopTitle_Text = Part<engine::Text>(managers, "Shop Title");
    manager->boosterShopInfo_Text = Part<engine::Text>(managers, "Shop Info");
    manager->boosterShop_Image = Part<engine::Image>(managers, "Shop Picture");
    manager->boosterShopCoin_Text = Part<engine::Text>(managers, "Shop Price");
    manager->boosterAnimationIcon = Part<engine::Image>(managers, "Flight");
    manager->boosterAnimationIcon->gameObject()->SetActive(false);
    manager->notEnoughItemsText = &Part<engine::Image>(managers, "Not Enough")->transform();
    manager->notEnoughItemsText->gameObject()->SetActive(false);
    booster = MakeBooster<UsedAtOnce>(kSettings);
    manager->PowerUpsControllers.push_back(booster);
    PlayerPrefs::SetInt(kSettings.PanelHasKeyName, 1);  // introduced before
    driver.RunFrame();
  }

  static inline const BoosterSettings kSettings{.PowerUpType = PowerUpType::Plane,
                                                .Level = 1,
                                                .Count = 3,
                                                .UnlockedTitle = "Planes",
                                                .UnlockedInfo = "They fly",
                                                .PanelHasKeyName = "PlaneShown",
                                                .CountHasKeyName = "PlaneCount"};

  /// A piece on the board, for the boosters to work on.
  void PutPieceInPlay() {
    slots->activeExplodableMultiObjectHandlers.push_back(
        GameObject::Create("Piece")->AddComponent<ExplodableMultiObjectHandler>());
  }

  /// The booster runs out, is pressed and its shop offer opens with `coins` to spend.
  void OpenShopWith(float coins) {
    booster->SetCount(0);
    canvas->SetCurrency(coins);
    booster->OnClick();
    driver.RunSeconds(0.35);  // the shop has opened
  }

  CircleSlotManager* slots = nullptr;
  CanvasController* canvas = nullptr;
  ScreenManager* screens = nullptr;
  PowerupManager* manager = nullptr;
  UsedAtOnce* booster = nullptr;
};

TEST_F(BoosterFrameworkTest, AFreshInstallStoresTheStartingStockALaterStartLoadsTheSavedCount) {
  EXPECT_EQ(PlayerPrefs::GetInt("PlaneCount"), 3) << "written on the first start";
  EXPECT_EQ(booster->Price, 1250) << "25 level rewards of 50";
  booster->DecreaseCount(1);
  EXPECT_EQ(PlayerPrefs::GetInt("PlaneCount"), 2) << "saved at once";
  booster->IncreaseCount(4);
  EXPECT_EQ(booster->GetCount(), 6);

  // The next start of the scene: the authored stock is ignored for the saved count.
  GameObject::Destroy(booster->gameObject());
  driver.RunFrame();
  UsedAtOnce* reopened = MakeBooster<UsedAtOnce>(kSettings);
  EXPECT_EQ(reopened->Count, 6);
  EXPECT_EQ(reopened->GetCount(), 6);
}

TEST_F(BoosterFrameworkTest, ASavedCountThatIsNoCountStartsTheBoosterAtNone) {
  for (int saved : {-5, 1'000'001, INT_MAX}) {
    SCOPED_TRACE(saved);
    PlayerPrefs::SetInt("PlaneCount", saved);
    test::LogCapture errors(engine::LogLevel::Error);
    UsedAtOnce* started = MakeBooster<UsedAtOnce>(kSettings);  // the next start of the scene
    EXPECT_EQ(started->Count, 0);
    EXPECT_EQ(started->GetCount(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("PlaneCount", -1), 0);
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find("\"PlaneCount\" reads " + std::to_string(saved)),
              std::string::npos)
        << errors.lines()[0];
  }
}

TEST_F(BoosterFrameworkTest, APressUsesOneShowsTheNotEnoughPopupOrOpensTheShopByTheStock) {
  PutPieceInPlay();
  booster->OnClick();
  EXPECT_EQ(booster->uses, 1);
  EXPECT_EQ(booster->Count, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("PlaneCount"), 2);
  EXPECT_EQ(manager->GetcurrentPowerUpController(), booster);

  // With stock but nothing on the board: the popup pops in, holds and goes.
  slots->activeExplodableMultiObjectHandlers.clear();
  booster->OnClick();
  EXPECT_EQ(booster->uses, 1);
  engine::Transform& popup = *manager->notEnoughItemsText;
  EXPECT_TRUE(popup.gameObject()->activeSelf());
  driver.RunSeconds(0.35);
  EXPECT_FLOAT_EQ(popup.localScale().x, 1);
  driver.RunSeconds(1.1);
  EXPECT_FALSE(popup.gameObject()->activeSelf());

  // Without stock: the booster shop opens on this booster's offer, and the game stops.
  OpenShopWith(0);
  EXPECT_EQ(screens->lastScreen, ScreenType::BOOSTER_SHOP);
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_EQ(manager->boosterShopTitle_Text->text, "Planes");
  EXPECT_EQ(manager->boosterShopInfo_Text->text, "They fly");
  EXPECT_EQ(manager->boosterShopCoin_Text->text, "1250");
  EXPECT_EQ(manager->lastOpenedPowerUpController.get(), booster);
}

TEST_F(BoosterFrameworkTest, BuyingWithExactlyThePriceLeavesNothingAndTwoArriveAfterTheFlight) {
  PutPieceInPlay();
  OpenShopWith(1250);
  manager->OnClickBoosterShopBuyButton();
  EXPECT_EQ(canvas->Currency(), 0);
  EXPECT_EQ(canvas->lastLevelCurrency, 0);
  // Both sides of the purchase are saved before its flight starts: a quit now loses nothing.
  EXPECT_EQ(PlayerPrefs::GetFloat("Currency"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("PlaneCount"), 2);
  EXPECT_EQ(screens->lastScreen, ScreenType::GAME);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_TRUE(manager->hasRewardAnimation);

  // The flight is under way: the button still shows no stock, and a press on it is ignored.
  driver.RunSeconds(1.3);
  EXPECT_TRUE(booster->plusButton->gameObject()->activeSelf());
  booster->OnClick();
  EXPECT_EQ(booster->uses, 0);
  EXPECT_EQ(screens->lastScreen, ScreenType::GAME) << "nor does it open the shop";
  EXPECT_TRUE(manager->boosterAnimationIcon->gameObject()->activeSelf());

  driver.RunSeconds(0.3);
  EXPECT_FALSE(manager->hasRewardAnimation);
  EXPECT_FALSE(manager->boosterAnimationIcon->gameObject()->activeSelf());
  EXPECT_EQ(booster->Count, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("PlaneCount"), 2);
  EXPECT_FALSE(booster->plusButton->gameObject()->activeSelf());
  EXPECT_EQ(booster->boosterCountText->text, "2");
}

TEST_F(BoosterFrameworkTest, ShortOfCoinsTheBuyButtonOpensTheCoinShopAndTakesNothing) {
  OpenShopWith(1249);
  manager->OnClickBoosterShopBuyButton();
  EXPECT_EQ(screens->lastScreen, ScreenType::SHOP);
  EXPECT_EQ(canvas->Currency(), 1249);
  driver.RunSeconds(2);
  EXPECT_EQ(booster->Count, 0);
  EXPECT_FALSE(manager->hasRewardAnimation);
}

}  // namespace
}  // namespace game
