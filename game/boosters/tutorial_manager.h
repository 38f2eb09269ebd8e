#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace engine {
class Transform;
}

namespace game {

/// The pointing hand of the booster introductions. The hand is drawn by the interface, over the
/// booster bar and under the results; the places it is given are points of the board's world,
/// which it shows through the main camera. One live instance, published when it is created.
class TutorialManager final : public engine::Component {
 public:
  static inline TutorialManager* instance = nullptr;

  engine::Required<engine::Transform> hand{this, "hand"};
  /// When false, the first booster tutorial counts as seen ("TUTORIAL1") from creation on.
  bool hasTutorial = true;

  /// Shows the hand over `position` at `startScale` and pulses it down to `startScale` - 0.05
  /// and back every `duration` seconds (OutQuad), for ever.
  void StartScaleAnimation(engine::Vector3 position, float startScale, float duration);
  /// Stops the pulse and hides the hand, if it shows.
  void StopScaleAnimation();
  /// Shows the hand and moves it to the board point (0.9, 4, -3.55) in 1 s (OutQuad), over and
  /// over from where it started.
  void StartHandAnimation();
  void StopHandAnimation();

  void Awake() override;
  void OnDestroy() override;

 private:
  /// The hand's place for a point of the board's world.
  static engine::Vector3 ScreenPointOf(engine::Vector3 world);
};

}  // namespace game
