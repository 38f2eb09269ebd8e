#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The easing functions of tweens: the usual Robert Penner set. A tween's default is OutQuad.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Eased progress for linear progress `t` in [0, 1] (clamped): 0 at 0 and exactly 1 at 1; Back
/// and Elastic overshoot in between. Back overshoots by 1.70158, Elastic uses amplitude 1 and
/// period 0.3 (0.45 for InOut).
float EaseValue(Ease ease, float t);

/// The ease named exactly as its enumerator ("OutQuad"); nullopt for any other text.
std::optional<Ease> EaseFromName(std::string_view name);
/// The enumerator name of `ease`.
std::string_view EaseName(Ease ease);

}  // namespace engine
