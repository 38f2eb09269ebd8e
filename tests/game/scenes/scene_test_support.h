#pragma once

#include "app/game_start.h"
#include "app/options.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/content_catalog.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/interaction_controller.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace game::scene_test {

/// The shipped content, loaded once for every scene test.
inline const ContentCatalog& Content() {
  static const ContentCatalog content = [] {
    ContentCatalog c;
    std::ostringstream errors;
    EXPECT_TRUE(app::LoadGameContent(c, errors)) << errors.str();
    return c;
  }();
  return content;
}

/// The game scene of the shipped content, started as the program starts it, with a finger.
class GameSceneTest : public test::EngineTest {
 protected:
  void Start(app::Options options = {}) {
    std::string error;
    ASSERT_TRUE(app::ApplyLevelOption(options, Content(), store, error)) << error;
    app::StartGame(options, Content(), 32);
  }

  /// Screen point of a world point, for the finger.
  static engine::Vector2 Screen(engine::Vector3 world) {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }

  /// Drops the held piece where it hangs, once there is one; half a second later it is in play.
  void DropHeldPiece() {
    ASSERT_TRUE(driver.RunUntil(
        [] {
          return InteractionController::Instance->isInteractionReady &&
                 CircleSlotManager::Instance->GetCurrentObjectHandler();
        },
        600));
    const engine::Vector2 at = Screen(CircleSlotManager::Instance->SpawnPoint->position());
    input.Press(engine::PointerSource::Script, 0, at);
    driver.RunFrame();
    input.Drag(engine::PointerSource::Script, 0, at);
    driver.RunFrame();
    input.Release(engine::PointerSource::Script, 0, at);
    driver.RunFrames(30);
    ASSERT_FALSE(CircleSlotManager::Instance->activeExplodableMultiObjectHandlers.empty());
  }

  /// A finger taps `at` (screen pixels): down for one frame, then up.
  void TapAt(engine::Vector2 at) {
    input.Press(engine::PointerSource::Script, 0, at);
    driver.RunFrame();
    input.Release(engine::PointerSource::Script, 0, at);
    driver.RunFrame();
  }

  /// A finger taps the middle of `element` (after a frame for the layout).
  void Tap(const engine::GameObject& element) {
    driver.RunFrame();
    const auto corners = element.GetComponent<engine::RectTransform>()->GetWorldCorners();
    TapAt({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  }

  /// The shown button called `name` under `popup`, or nullptr.
  static engine::Button* ShownButtonNamed(const engine::Transform* popup, const std::string& name) {
    for (engine::Button* b : popup->gameObject()->GetComponentsInChildren<engine::Button>()) {
      if (b->gameObject()->name() == name && b->IsInteractable()) return b;
    }
    return nullptr;
  }

  static engine::GameObject& Child(const engine::Transform* popup, const std::string& name) {
    engine::GameObject* found = popup ? popup->gameObject()->Find(name) : nullptr;
    if (!found) ADD_FAILURE() << "no " << name;
    return found ? *found : *popup->gameObject();
  }

  engine::InputSystem& input = driver.input();
  engine::UISystem& ui = driver.ui();
};

}  // namespace game::scene_test
