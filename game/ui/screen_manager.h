#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/ui/screen_type.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// The one place that moves between the gameplay view and the popups. One live instance.
class ScreenManager final : public engine::Component {
 public:
  static inline ScreenManager* instance = nullptr;

  /// The screen showing now.
  ScreenType lastScreen = ScreenType::GAME;
  engine::GameObject* currentBasePanel = nullptr;
  engine::Transform* currentAnimationPanel = nullptr;
  engine::GameObject* GameCanvas = nullptr;
  engine::GameObject* gamePanel = nullptr;
  /// Continue offers; a fail whose offer panel is not there ends the level as lost.
  engine::GameObject* failRedlinePanel = nullptr;
  engine::Transform* failRedlinePopup = nullptr;
  engine::GameObject* failMovePanel = nullptr;
  engine::Transform* failMovePopup = nullptr;
  engine::GameObject* failRedLineMovePanel = nullptr;
  engine::Transform* failRedLineMovePopup = nullptr;
  engine::GameObject* finishPanel = nullptr;
  engine::GameObject* finishFailPanel = nullptr;
  engine::Transform* finishFailPopup = nullptr;

  /// Raised at the start of every request, with the requested screen, before it is carried
  /// out: a fail offer that goes straight to the result is heard as the offer, then FINISH.
  engine::Event<ScreenType> onScreenRequested;

  /// The only way to switch screens; `currentScreen` is the requested one. Built so far:
  /// GAME (runs game time, closes the popup it comes from, shows `gamePanel`); a fail offer
  /// from GAME (opens it and pauses, or, with every continue used or no offer panel, goes to
  /// FINISH instead and leaves FINISH recorded); FINISH after a lost level (raises the loss,
  /// opens the level-failed popup 0.51 s later). Every other pair only records `lastScreen`.
  void ChangeScreen(ScreenType currentScreen);
  /// Activates `basePanel` and scales `animationPanel` to 1 in 0.3 s (OutBack) after `delay`
  /// seconds, on real time when `unScale`; when it completes the popup is the current one and
  /// the canvas's panel buttons accept taps. Without an animation panel that happens at once.
  void OpenScreen(engine::GameObject* basePanel, engine::Transform* animationPanel, float delay,
                  bool unScale);
  /// Scales the last opened popup to 0 in 0.3 s (InBack), then deactivates its base panel.
  void CloseScreen(bool unScale);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
