/*
 * Checks how the canvas controller keeps coins and level progress in the player's store and how it
 * sets up its labels and buttons. The fixture holds one controller, and MakeAuthored builds a
 * second when a test needs settings in place before creation. Values written through the
 * controller are read back from the store, and the other way round. Effects of creation are
 * checked at once, those of the first frame after RunFrame. Loops that destroy objects run a frame
 * before the next case.
 */
#include "game/ui/canvas_controller.h"

#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/remote_config_manager.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class CanvasControllerTest : public test::EngineTest {
 protected:
  /// A second controller whose creation steps see the settings `author` gives it.
  static CanvasController* MakeAuthored(const std::function<void(CanvasController&)>& author) {
    // The object is switched off before the component is added, which holds back its creation
    // steps. They run at SetActive(true), after author has filled in the fields; on an active
    // object they would see the defaults.
    GameObject* object = GameObject::Create("AuthoredCanvas");
    object->SetActive(false);
    auto* made = object->AddComponent<CanvasController>();
    author(*made);
    object->SetActive(true);
    return made;
  }

  static engine::Text* Label(const char* name) {
    return GameObject::Create(name)->AddComponent<engine::Text>();
  }

  // Tests assign labels and buttons to it in their bodies, after its creation steps, so those
  // steps run with these fields unset.
  CanvasController* canvas = GameObject::Create("Canvas")->AddComponent<CanvasController>();
};

TEST_F(CanvasControllerTest, FirstCoinWriteStoresTheInitialAmountThenTheGivenValues) {
  struct Case {
    bool withRemoteConfig;
    // The first amount depends on whether a RemoteConfigManager exists: 100 with one, 50 without.
    float initial;
  } cases[] = {{true, 100}, {false, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withRemoteConfig ? "with remote configuration" : "without");
    // Removes the key left by the previous case, so that each round begins with a first write
    // again.
    PlayerPrefs::DeleteAll();
    GameObject* remote = nullptr;
    if (c.withRemoteConfig) {
      remote = GameObject::Create("Remote");
      remote->AddComponent<RemoteConfigManager>();
    }
    std::vector<float> seen;
    const auto id = canvas->onCurrencyChanged.Add([&] { seen.push_back(canvas->Currency()); });

    EXPECT_FALSE(PlayerPrefs::HasKey("Currency"));
    EXPECT_EQ(canvas->Currency(), 0);
    // The first write ignores the 7 and stores the initial amount; only the second call stores 7.
    // Listeners hear both, so with remote configuration they see 100 and then 7.
    canvas->SetCurrency(7);
    EXPECT_EQ(canvas->Currency(), c.initial);
    EXPECT_EQ(store.GetFloat("Currency", -1), c.initial);
    canvas->SetCurrency(7);
    EXPECT_EQ(canvas->Currency(), 7);
    EXPECT_EQ(seen, (std::vector<float>{c.initial, 7}));

    // The canvas outlives this round while the handler refers to the local list, so the handler
    // must be removed before the list goes out of scope.
    canvas->onCurrencyChanged.Remove(id);
    if (remote) GameObject::Destroy(remote);
    // The frame lets the destruction finish. The second case needs Instance to be null, or it
    // would start from 100 instead of 50.
    driver.RunFrame();
    EXPECT_EQ(RemoteConfigManager::Instance, nullptr);
  }
}

TEST_F(CanvasControllerTest, FreshInstallHoldsTheInitialCoinsAfterTheFirstFrame) {
  GameObject::Create("Remote")->AddComponent<RemoteConfigManager>();
  canvas->currencyText = Label("Coins");
  canvas->_mainMenuCurrencyText = Label("MenuCoins");
  // No test code writes coins before this point, so the 100 in the store comes from the frame
  // itself.
  driver.RunFrame();
  EXPECT_EQ(store.GetFloat("Currency", -1), 100);
  EXPECT_EQ(canvas->currencyText->text, "100");
  // The first write is already used up, so this one is taken as given: 100 + 50.5 = 150.5. Without
  // the stored initial amount the reward would be replaced by it.
  canvas->SetCurrency(canvas->Currency() + 50.5f);  // the first reward is paid on top
  EXPECT_EQ(canvas->Currency(), 150.5f);
  EXPECT_EQ(canvas->currencyText->text, "150.5");
  EXPECT_EQ(canvas->_mainMenuCurrencyText->text, "150.5");
}

TEST_F(CanvasControllerTest, CreationLoadsTheLevelAndAppliesTheDeveloperAndTutorialSettings) {
  // The keys that count as done when a controller has no tutorials. The numbered ones end at 6,
  // and the check on TUTORIAL7 below guards that end.
  const std::vector<std::string> tutorialKeys = {"Tutorial",  "TUTORIAL0", "TUTORIAL1",
                                                 "TUTORIAL2", "TUTORIAL3", "TUTORIAL4",
                                                 "TUTORIAL5", "TUTORIAL6", "Redline"};
  struct Case {
    const char* name;
    bool hasTutorial, isFixedLevel;
    int level, currentLevel;  ///< afterwards
    bool coinsKept, tutorialsDone;
  } cases[] = {
      {"as saved", true, false, 7, 9, true, false},
      {"without tutorials", false, false, 7, 9, true, true},
      {"fixed level", true, true, 2, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    // The two saved numbers differ, so a mix-up of level and currentLevel would show.
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetInt("currentLevel", 9);
    PlayerPrefs::SetFloat("Currency", 321);
    CanvasController* made = MakeAuthored([&](CanvasController& authored) {
      authored.hasTutorial = c.hasTutorial;
      authored.isFixedLevel = c.isFixedLevel;
      // The authored number counts from one and the stored index from zero: 3 gives 2 for both
      // level values. It matters only where isFixedLevel is set; the other cases keep 7 and 9.
      authored.fixedLevel = 3;
    });
    EXPECT_EQ(made->Level(), c.level);
    EXPECT_EQ(made->CurrentLevel(), c.currentLevel);
    EXPECT_EQ(PlayerPrefs::HasKey("Currency"), c.coinsKept) << "the fixed level wipes the store";
    for (const std::string& key : tutorialKeys) {
      EXPECT_EQ(store.GetInt(key, 0), c.tutorialsDone ? 1 : 0) << key;
    }
    // Controllers without tutorials also get a collision count of 10; otherwise the key is absent
    // and reads as 0.
    EXPECT_EQ(store.GetInt("CollisionCount", 0), c.tutorialsDone ? 10 : 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("TUTORIAL7"));
    GameObject::Destroy(made->gameObject());
    driver.RunFrame();
  }
}

TEST_F(CanvasControllerTest, ASavedLevelOutsideTheLoopBoundsIsBroughtBackOnTheFirstFrame) {
  // One saved index within the bounds, one past them and one below them; the loop's own test
  // holds the rule's table.
  struct Case {
    // With a maximum of 9 and a loop start of 4, index 9 is still allowed, 57 goes to the loop
    // start itself and -3 goes to 0. The fixture's canvas shares the store, but its maximum is 10,
    // so the first case is within its bounds too.
    int saved, kept;
  } cases[] = {{9, 9}, {57, 4}, {-3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    PlayerPrefs::SetInt("level", c.saved);
    PlayerPrefs::SetInt("currentLevel", 12);
    CanvasController* made = MakeAuthored([](CanvasController& authored) {
      authored.maxLevel = 9;
      authored.loopStartLevel = 4;
    });
    driver.RunFrame();
    EXPECT_EQ(store.GetInt("level", -1), c.kept);
    EXPECT_EQ(made->CurrentLevel(), 12) << "the levels completed still count";
    GameObject::Destroy(made->gameObject());
    driver.RunFrame();
  }
}

TEST_F(CanvasControllerTest, LevelLabelShowsTheShownLevelNumberOnTheFirstFrameWhenWanted) {
  // The stored value counts completed levels, so 4 is shown as "Level 5".
  PlayerPrefs::SetInt("currentLevel", 4);
  for (const bool wanted : {true, false}) {
    SCOPED_TRACE(wanted);
    CanvasController* made = MakeAuthored([&](CanvasController& authored) {
      authored.hasLevelInfo = wanted;
      authored.levelInfo = Label("LevelInfo");
      // The label starts in the opposite state to the one expected, so the frame has to switch it
      // in both cases. When it is not wanted, its text must stay empty as well.
      authored.levelInfo->gameObject()->SetActive(!wanted);
    });
    driver.RunFrame();
    EXPECT_EQ(made->levelInfo->gameObject()->activeSelf(), wanted);
    EXPECT_EQ(made->levelInfo->text, wanted ? "Level 5" : "");
  }
}

TEST_F(CanvasControllerTest, WinButtonsSitSideBySideFromLevelFiveOnly) {
  // Buttons start inactive, so finding one active later proves that the call under test switched
  // it on. Each round makes new ones at their authored positions.
  auto makeButton = [](const char* name, engine::Vector3 anchored) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<engine::RectTransform>()->anchoredPosition3D = anchored;
    object->SetActive(false);
    return object->AddComponent<engine::Button>();
  };
  // The authored layout below shown level 5 and the side-by-side one from it; the threshold's
  // table is the outcome rules' own.
  for (const int completed : {3, 4}) {
    SCOPED_TRACE(completed);
    canvas->nextButton = makeButton("Next", {0, -400, 5});
    canvas->doubleCoinButton = makeButton("DoubleCoin", {0, -600, 0});
    canvas->SetCurrentLevel(completed);
    canvas->ShowBannerAdsAndOtherButtons();
    // Completed counts 3 and 4 are shown levels 4 and 5, one on each side of the threshold.
    const bool sideBySide = completed + 1 >= 5;
    struct Expected {
      engine::Button* button;
      engine::Vector3 anchored;
    } expected[] = {
        {canvas->nextButton.get(),
         sideBySide ? engine::Vector3{-150, -400, 5} : engine::Vector3{0, -400, 5}},
        {canvas->doubleCoinButton.get(),
         sideBySide ? engine::Vector3{150, -400, 5} : engine::Vector3{0, -600, 0}},
    };
    // Side by side, the buttons stand 150 to either side of the next button's place and shrink to
    // 0.7. The double-coin button takes over its y and z as well, going from (0, -600, 0) to (150,
    // -400, 5). Below level five this call leaves position, scale and the inactive state as they
    // were.
    for (const Expected& e : expected) {
      SCOPED_TRACE(e.button->gameObject()->name());
      EXPECT_EQ(e.button->GetComponent<engine::RectTransform>()->anchoredPosition3D, e.anchored);
      EXPECT_EQ(e.button->transform().localScale().x, sideBySide ? 0.7f : 1.0f);
      EXPECT_EQ(e.button->gameObject()->activeSelf(), sideBySide);
    }
  }
}

TEST_F(CanvasControllerTest, ProgressPropertiesFrontTheStore) {
  EXPECT_EQ(CanvasController::instance, canvas);
  // Fields nobody has authored hold 10 for both bounds, and progress with no saved key reads as 0.
  EXPECT_EQ(canvas->maxLevel, 10);
  EXPECT_EQ(canvas->loopStartLevel, 10);
  EXPECT_EQ(canvas->Level(), 0);
  EXPECT_EQ(canvas->CurrentLevel(), 0);

  canvas->SetLevel(4);
  canvas->SetCurrentLevel(12);
  EXPECT_EQ(store.GetInt("level", -1), 4);
  EXPECT_EQ(store.GetInt("currentLevel", -1), 12);
  // Reads go to the store, so a write by anyone else shows at once.
  PlayerPrefs::SetInt("level", 9);
  PlayerPrefs::SetInt("currentLevel", 30);
  PlayerPrefs::SetFloat("Currency", 250.5f);
  EXPECT_EQ(canvas->Level(), 9);
  EXPECT_EQ(canvas->CurrentLevel(), 30);
  EXPECT_EQ(canvas->Currency(), 250.5f);

  GameObject::Destroy(canvas->gameObject());
  // The static instance is checked only after this frame, once the destruction has been carried
  // out.
  driver.RunFrame();
  EXPECT_EQ(CanvasController::instance, nullptr);
}

}  // namespace
}  // namespace game
