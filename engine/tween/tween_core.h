#pragma once

// The state behind Tween handles, shared by the files of the tween module (the factories in
// transform_tweens.cpp and ui_tweens.cpp build their tweeners from it). Game code uses tween.h.
//
// In this header, in order: the time tolerance and `Callback`; `TweenCore` (the settings written
// through the handle, the timeline, the steps each kind of tween overrides); `TweenerCore` and
// `PlanTweener`, a tween of one value; `SequenceCore`; `Register` and `CheckDuration`; `Mix` for
// each tweened type; the plans a factory hands `MakeTween` (`ToPlan` with `MakeTo`, and
// `PunchFactor` with `PunchPlan`).

#include "engine/core/math.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine::detail {

/// Two times closer than this (seconds) count as equal, so that a run of float frame deltas that
/// adds up to a duration reaches its end in that frame.
inline constexpr double kTimeEpsilon = 1e-6;

/// A callback that stays alive while it runs, even when its tween replaces or drops it.
class Callback {
 public:
  Callback() = default;
  explicit Callback(std::function<void()> fn)
      : _fn(fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr) {}
  void operator()() const {
    if (!_fn) return;
    const auto keep = _fn;
    (*keep)();
  }
  explicit operator bool() const { return _fn != nullptr; }

 private:
  std::shared_ptr<const std::function<void()>> _fn;
};

class SequenceCore;

/// One tween's settings and timeline. Time is kept per pass: `_loop` passes done, `_pos` seconds
/// into the current one. A pass plays its timeline forwards, or backwards on the odd passes of a
/// Yoyo loop. Callbacks may kill or complete any tween, this one included: a completion asked for
/// while this tween is advancing is carried out by that advance.
class TweenCore {
 public:
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // Settings, written through the handle.
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  Ease ease = Ease::OutQuad;
  std::shared_ptr<const AnimationCurve> curve;
  const void* target = nullptr;
  std::weak_ptr<void> life;
  bool hasLife = false;
  Callback onComplete, onUpdate, onStepComplete;
  /// The sequence that controls this tween, or nullptr when its manager runs it.
  SequenceCore* parent = nullptr;

  /// Seconds of one pass.
  virtual double Length() const = 0;
  /// Passes to play; -1 for ever (inside a sequence, for ever counts as once).
  int EffectiveLoops() const { return parent && loops < 0 ? 1 : loops; }
  /// Delay plus every pass (an endless tween: plus one pass).
  double TotalDuration() const;
  /// Seconds since this tween's time 0 (its delay included).
  double LocalTime() const;
  /// Seconds played after the delay.
  double Elapsed() const;

  bool killed() const { return _killed; }
  bool completed() const { return _completed; }
  bool started() const { return _captured || _delayElapsed > 0; }
  bool IsActive() const { return !_killed && !_completed; }
  bool LifeExpired() const { return hasLife && life.expired(); }
  float Eased(float progress) const {
    return curve ? curve->Evaluate(progress) : EaseValue(ease, progress);
  }

  /// Moves time forwards by `dt` seconds. With `events`, callbacks run; without, only values are
  /// set (a sequence replaying its contents).
  void Advance(double dt, bool events);
  /// Sets the local time: forwards as Advance, backwards by setting the values silently.
  void GotoLocal(double time, bool events);
  void Complete();
  void Kill(bool complete);
  /// Stops this tween (and what it contains) without callbacks.
  virtual void MarkKilled() { _killed = true; }
  /// Kills the contained tweens that have `target` (sequences).
  virtual void KillContained(const void* target, bool complete) {
    (void)target;
    (void)complete;
  }
  virtual bool ContainsTarget(const void* target) const {
    (void)target;
    return false;
  }
  /// Drops callbacks and closures of a finished tween, so that captures referring back to it
  /// do not keep it alive. Only while none of its code runs.
  virtual void Release();

 protected:
  /// The first start (after the delay): read start values.
  virtual void OnStart() {}
  /// A pass begins (its time 0 reached, forwards or backwards).
  virtual void BeginPass(bool first, bool events) {
    (void)first;
    (void)events;
  }
  /// Plays the timeline from `fromTime` to `toTime` (seconds of the pass timeline; decreasing in a
  /// backward pass).
  virtual void Seek(double fromTime, double toTime, bool backwardPass, bool events) = 0;
  /// Sets the values of pass `loop` at `pos` silently, after a jump back.
  virtual void RenderAt(std::int64_t loop, double pos);

  bool IsBackwardPass(std::int64_t loop) const {
    return loopType == LoopType::Yoyo && loop % 2 == 1;
  }
  bool Stopped() const { return _killed || _completed; }
  /// Passes done in the current run (the index of the pass being played).
  std::int64_t passIndex() const { return _loop; }

 private:
  class BusyScope;

  void SeekPass(double fromPos, double toPos, bool events);
  void Finish(bool events);
  void JumpBack(double time);

  bool _killed = false;
  bool _completed = false;
  bool _started = false;   ///< the delay has passed in the current run
  bool _captured = false;  ///< start values read (once in the tween's life)
  bool _busy = false;      ///< inside Advance or a jump
  bool _completeRequested = false;
  bool _killRequested = false;
  bool _completing = false;  ///< an endless tween finishing at the end of this pass
  double _delayElapsed = 0;
  std::int64_t _loop = 0;
  double _pos = 0;
};

/// A tween of one value over a fixed duration.
class TweenerCore : public TweenCore {
 public:
  explicit TweenerCore(double duration) : _duration(duration) {}
  double Length() const final { return _duration; }

 protected:
  /// Sets the value for eased progress (0 at the start value, 1 at the end value).
  virtual void Apply(float eased) = 0;
  void Seek(double fromTime, double toTime, bool backwardPass, bool events) final;

 private:
  double _duration;
};

/// A tweener driven by a plan: `Start()` reads the start value, `Apply(float eased)` sets one.
template <class Plan>
class PlanTweener final : public TweenerCore {
 public:
  PlanTweener(double duration, Plan plan) : TweenerCore(duration), _plan(std::move(plan)) {}
  void Release() override {
    TweenCore::Release();
    _plan.reset();
  }

 protected:
  void OnStart() override {
    if (_plan) _plan->Start();
  }
  void Apply(float eased) override {
    if (_plan) _plan->Apply(eased);
  }

 private:
  std::optional<Plan> _plan;
};

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  double Length() const override { return _length; }
  void MarkKilled() override;
  void KillContained(const void* target, bool complete) override;
  bool ContainsTarget(const void* target) const override;
  void Release() override;

  void Append(std::shared_ptr<TweenCore> tween);
  void Join(std::shared_ptr<TweenCore> tween);
  void Insert(double atTime, std::shared_ptr<TweenCore> tween, const char* operation);
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);
  void InsertCallback(double atTime, std::function<void()> callback, const char* operation);

 protected:
  void OnStart() override;
  void BeginPass(bool first, bool events) override;
  void Seek(double fromTime, double toTime, bool backwardPass, bool events) override;
  void RenderAt(std::int64_t loop, double pos) override;

 private:
  struct Item {
    double start = 0;
    double end = 0;
    std::shared_ptr<TweenCore> tween;  ///< or a callback
    Callback callback;
  };

  bool CanEdit(const char* operation) const;
  bool Accepts(const std::shared_ptr<TweenCore>& tween, const char* operation) const;
  void Place(double atTime, std::shared_ptr<TweenCore> tween);
  void Rewind();
  /// Whether the item still takes part; one whose target died is killed here.
  static bool Alive(Item& item);

  std::vector<Item> _items;
  double _length = 0;
  double _lastStart = 0;  ///< where Join places a tween
};

/// Registers a new tween with the active manager; an empty handle when there is none.
Tween Register(std::shared_ptr<TweenCore> core);

/// A duration usable by a tween (finite, >= 0); logs why otherwise and gives 0.
float CheckDuration(float duration, const char* operation);

/// Interpolation exact at both ends (t = 0 gives a, t = 1 gives b); extrapolates beyond.
inline float Mix(float a, float b, float t) { return t == 1 ? b : a + (b - a) * t; }
inline Vector2 Mix(Vector2 a, Vector2 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)}; }
inline Vector3 Mix(Vector3 a, Vector3 b, float t) {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
inline engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
/// The shortest way between two rotations.
inline Quaternion Mix(Quaternion a, Quaternion b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return Quaternion::Slerp(a, b, t);
}

/// From the getter's value at the start to `end`.
template <class T, class Get, class Set>
struct ToPlan {
  Get get;
  Set set;
  T end;
  T start{};
  void Start() { start = get(); }
  void Apply(float eased) { set(Mix(start, end, eased)); }
};

template <class Plan>
Tween MakeTween(float duration, Plan plan, const char* operation) {
  return Register(
      std::make_shared<PlanTweener<Plan>>(CheckDuration(duration, operation), std::move(plan)));
}

template <class T, class Get, class Set>
Tween MakeTo(Get get, Set set, T end, float duration, const char* operation) {
  return MakeTween(duration, ToPlan<T, Get, Set>{std::move(get), std::move(set), end}, operation);
}

/// A punch's offset, as a fraction of the punch, at linear progress `p`: `vibrato` oscillations
/// decaying linearly to exactly 0 at the end; swings to the opposite side are scaled by
/// `elasticity`.
float PunchFactor(float p, int vibrato, float elasticity);

/// Oscillates about the start value: `combine(start, punch * factor)` (factor 0 gives the start).
template <class T, class Get, class Set, class Combine>
struct PunchPlan {
  Get get;
  Set set;
  Combine combine;
  Vector3 punch;
  int vibrato;
  float elasticity;
  T start{};
  void Start() { start = get(); }
  void Apply(float eased) {
    const float factor = PunchFactor(eased, vibrato, elasticity);
    set(factor == 0 ? start : combine(start, punch * factor));
  }
};

}  // namespace engine::detail
