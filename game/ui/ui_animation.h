#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

/// What one entry of a UIAnimation animates.
enum class AnimationType : std::int32_t {
  Scale = 0,
  Position = 1,
  Fade = 2,
  Rotate = 3,
  PunchScale = 4,
  PunchRotation = 5,
  PunchPosition = 6,
};

/// One authored entry of a UIAnimation: a start value set when the animation starts and one
/// tween of the animation's `Duration`, followed by a pause. Angles in degrees, times in seconds.
struct AnimatedProperties {
  game::AnimationType AnimationType = game::AnimationType::Scale;
  /// Unset: the tween's own default (OutQuad; Linear for the punch kinds).
  std::optional<engine::Ease> EaseType;
  /// Loops of the whole sequence (-1: for ever; 0 plays once). The last entry's setting holds.
  int LoopCount = 0;
  /// Pause after this entry's tween.
  float LoopDelay = 0;
  /// Loop mode of the whole sequence. The last entry's setting holds.
  engine::LoopType LoopType = engine::LoopType::Restart;

  /// Position: anchored (x, y) on an element with a rectangle transform, else local position.
  engine::Vector3 positionStart{};
  /// Local scale.
  engine::Vector3 scaleStart{};
  /// World Euler angles.
  engine::Vector3 startRotation{};
  /// Alpha of the element's image and/or canvas group.
  float fadeStart = 0;
  /// Local scale before the punch.
  engine::Vector3 punchScaleStart{};
  /// Where the punch swings about: anchored (x, y) on an element with a rectangle transform, else
  /// the local position.
  engine::Vector3 punchPositionStart{};
  /// World Euler angles before the punch.
  engine::Vector3 punchRotationStart{};

  engine::Vector3 scaleEnd{};
  engine::Vector3 positionEnd{};
  float fadeEnd = 0;
  engine::Vector3 endRotation{};
  /// Punch strengths: local scale, local position, local Euler angles.
  engine::Vector3 punchScaleEnd{};
  engine::Vector3 punchPositionEnd{};
  engine::Vector3 punchRotationEnd{};

  /// Rotate takes the shortest way round; otherwise the Euler angles turn all the way.
  bool useShortestRotation = false;
  float punchScaleElasticity = 1;
  int punchScaleVibration = 10;
  float punchRotationElasticity = 1;
  int punchRotationVibration = 10;
  float punchPositionElasticity = 1;
  int punchPositionVibration = 10;
};

/// A list of tweens of its own element, played one after another each time the element becomes
/// active, on unscaled time (it plays while the game is paused). `OnComplete` does not wait for
/// the tweens: it is raised `Delay` + `Duration` seconds of game time after the start, however
/// many entries there are.
class UIAnimation final : public engine::Component {
 public:
  UIAnimation() = default;
  /// Copies the authored fields; the copy starts without a running animation.
  UIAnimation(const UIAnimation& other);

  /// Seconds before the sequence starts.
  float Delay = 0;
  /// Seconds of every entry's tween.
  float Duration = 1;
  /// Authored but not read: the sequence always runs on unscaled time.
  bool IgnoreTimeScale = false;
  std::vector<AnimatedProperties> Animations;
  /// Raised when the element becomes active, before the start values are set.
  engine::Event<> OnStart;
  /// Raised `Delay` + `Duration` seconds of game time after the start, unless stopped first.
  engine::Event<> OnComplete;

  /// Stops the sequence and the completion wait (values stay where they are). Allowed any time.
  void ForceDisable();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Stop();
  /// Sets the entry's start value and makes its tween; an empty tween when it has nothing to
  /// animate.
  engine::Tween MakeTween(const AnimatedProperties& entry);
  engine::Routine CompleteAfter(float seconds);

  engine::RectTransform* _rectTransform = nullptr;
  engine::Sequence _sequence;
  /// Image fades that run beside the sequence when the element also has a canvas group.
  std::vector<engine::Tween> _looseTweens;
  engine::RoutineHandle _completion;
};

}  // namespace game
