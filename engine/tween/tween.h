#pragma once

#include "engine/core/math.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
class TweenCore;
}

/// How a looping tween starts each new loop: from the start again, or played backwards every
/// other loop.
enum class LoopType { Restart, Yoyo };

/// A handle to a tween run by a TweenManager. Copies refer to the same tween; an empty handle
/// (default made, or returned when no manager is active) accepts every call and does nothing.
/// Setters may be called at any time, but the delay only matters before the tween starts.
/// A tween added to a Sequence is controlled by the sequence only: on its handle, Kill, Complete,
/// Pause and Play do nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

  /// Default OutQuad (punches: Linear). Ignored by sequences, which play linearly.
  Tween& SetEase(Ease ease);
  /// The curve maps progress 0..1 to eased progress.
  Tween& SetEase(const AnimationCurve& curve);
  /// Seconds to wait before starting (start values are read when it starts).
  Tween& SetDelay(float seconds);
  /// `loops` passes (-1: for ever; 0 counts as 1). Inside a sequence -1 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// With `unscaled`, the tween runs on real time and keeps going while the time scale is 0.
  Tween& SetUpdate(bool unscaled);
  /// The object this tween animates (for Tweens::Kill / IsTweening). When `life` is a token that
  /// expires, the tween dies quietly at its next update after it does.
  Tween& SetTarget(const void* target, std::weak_ptr<void> life = {});
  /// After the last loop (or Complete).
  Tween& OnComplete(std::function<void()> callback);
  /// After each update that moved it.
  Tween& OnUpdate(std::function<void()> callback);
  /// After each loop.
  Tween& OnStepComplete(std::function<void()> callback);

  /// Stops the tween for good; with `complete`, it first jumps to the end (see Complete).
  void Kill(bool complete = false);
  /// Jumps to the end values (of the last loop; for an endless tween, of the current loop), runs
  /// the callbacks it passes and the completion callbacks, and stops. Allowed inside callbacks.
  void Complete();
  void Pause();
  void Play();

  /// Not yet completed or killed.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  /// Seconds played since it started, across loops (the delay not included).
  float Elapsed() const;
  /// Seconds of one loop (a sequence: the span of its contents), without the delay.
  float Duration() const;
  const void* target() const;

  explicit operator bool() const { return _core != nullptr; }
  bool operator==(const Tween& other) const { return _core == other._core; }
  const std::shared_ptr<detail::TweenCore>& core() const { return _core; }

 protected:
  std::shared_ptr<detail::TweenCore> _core;
};

/// A timeline of tweens, intervals and callbacks that plays as one tween. Build it before it
/// first updates; a tween can be added while it has not started and is in no other sequence.
/// Callbacks placed at a time run once per pass when the sequence time crosses it (those at time
/// 0 when a pass starts).
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

  /// Starts `tween` at the current end of the sequence.
  Sequence& Append(Tween tween);
  /// Starts `tween` together with the last appended or joined tween.
  Sequence& Join(Tween tween);
  /// Starts `tween` at `atTime` seconds into the sequence.
  Sequence& Insert(float atTime, Tween tween);
  /// Extends the end of the sequence by `seconds`.
  Sequence& AppendInterval(float seconds);
  /// Shifts everything already placed `seconds` later.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);
};

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, engine::Color>;

/// Creating tweens in the active TweenManager. Without one, the functions log an error (once) and
/// return an empty handle. A tween starts at the first manager update after its creation (a tween
/// created during an update waits for the next one) and receives that update's whole delta.
namespace Tweens {

/// From the getter's value when the tween starts (after its delay) to `end` over `duration`
/// seconds, passed to `setter` on each update.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

/// A plain number from `from` to `to`, passed to `onUpdate` on each update.
Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);

/// An empty sequence.
engine::Sequence Sequence();

/// Kills the tweens (also inside sequences) whose target is `target`; with `complete`, they first
/// jump to their end values and run their completion callbacks.
void Kill(const void* target, bool complete = false);
void KillAll(bool complete = false);
/// Whether an active tween (also inside a sequence) has `target` as its target.
bool IsTweening(const void* target);

}  // namespace Tweens

}  // namespace engine
