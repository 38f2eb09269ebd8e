#include "game/ui/canvas_controller.h"

#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "game/services/remote_config_manager.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class CanvasControllerTest : public test::EngineTest {
 protected:
  CanvasController* canvas = GameObject::Create("Canvas")->AddComponent<CanvasController>();
};

TEST_F(CanvasControllerTest, FirstCoinWriteStoresTheInitialAmountThenTheGivenValues) {
  struct Case {
    bool withRemoteConfig;
    float initial;
  } cases[] = {{true, 100}, {false, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withRemoteConfig ? "with remote configuration" : "without");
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
    canvas->SetCurrency(7);
    EXPECT_EQ(canvas->Currency(), c.initial);
    EXPECT_EQ(store.GetFloat("Currency", -1), c.initial);
    canvas->SetCurrency(7);
    EXPECT_EQ(canvas->Currency(), 7);
    EXPECT_EQ(seen, (std::vector<float>{c.initial, 7}));

    canvas->onCurrencyChanged.Remove(id);
    if (remote) GameObject::Destroy(remote);
    driver.RunFrame();
    EXPECT_EQ(RemoteConfigManager::Instance, nullptr);
  }
}

TEST_F(CanvasControllerTest, FreshInstallHoldsTheInitialCoinsAfterTheFirstFrame) {
  GameObject::Create("Remote")->AddComponent<RemoteConfigManager>();
  driver.RunFrame();
  EXPECT_EQ(store.GetFloat("Currency", -1), 100);
  canvas->SetCurrency(canvas->Currency() + 50);  // the first reward is paid on top
  EXPECT_EQ(canvas->Currency(), 150);
}

TEST_F(CanvasControllerTest, ProgressPropertiesFrontTheStore) {
  EXPECT_EQ(CanvasController::instance, canvas);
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
  driver.RunFrame();
  EXPECT_EQ(CanvasController::instance, nullptr);
}

}  // namespace
}  // namespace game
