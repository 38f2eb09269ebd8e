#pragma once

#include <memory>
#include <vector>

namespace engine {

namespace detail {
class TweenCore;
}

/// Runs the tweens created while it is its engine's manager (`EngineContext::tweens()`). The
/// engine runtime owns one and updates it once a frame, after the routines and before the late
/// updates; tests may set and update their own. Tweens update in creation order.
class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  /// Kills its remaining tweens quietly; stops being the current engine's manager.
  ~TweenManager();

  /// Advances each tween by `scaledDelta` (or `unscaledDelta` when it runs unscaled), seconds.
  /// Tweens created during the update wait for the next one. Not re-entrant.
  void Update(float scaledDelta, float unscaledDelta);

  /// See Tweens::Kill, Tweens::KillAll, Tweens::IsTweening.
  void Kill(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  bool IsTweening(const void* target) const;
  /// Tweens it runs on their own (not inside a sequence) that are still active.
  int ActiveCount() const;

  /// Takes a new tween (used by the tween factories).
  void Add(std::shared_ptr<detail::TweenCore> tween);

 private:
  void Compact();

  std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
  bool _updating = false;
};

}  // namespace engine
