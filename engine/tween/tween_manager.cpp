#include "engine/tween/tween_manager.h"

#include "engine/core/log.h"
#include "engine/runtime/engine_context.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
/// Whether an engine was told that a tween had nowhere to go, since its last tween was made.
struct NoManagerNotice {
  bool told = false;
};

float UsableDelta(float delta) { return delta > 0 && std::isfinite(delta) ? delta : 0.0f; }
}  // namespace

TweenManager::~TweenManager() {
  if (EngineContext& context = EngineContext::Current(); context.tweens() == this) {
    context.SetTweens(nullptr);
  }
  std::vector<std::shared_ptr<detail::TweenCore>> tweens = std::move(_tweens);
  _tweens.clear();
  for (const auto& tween : tweens) {
    if (!tween->parent) tween->MarkKilled();
  }
  for (const auto& tween : tweens) {
    if (!tween->parent) tween->Release();
  }
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  if (tween) _tweens.push_back(std::move(tween));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  if (_updating) {
    Log::Error("TweenManager.Update: called from inside its own update; ignored");
    return;
  }
  _updating = true;
  const double scaled = UsableDelta(scaledDelta);
  const double unscaled = UsableDelta(unscaledDelta);
  // Tweens made by callbacks during this update go to the end and wait for the next one. The
  // list only grows during the update, and each entry keeps its tween alive.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::TweenCore* tween = _tweens[i].get();
    if (!tween->IsActive() || tween->parent) continue;
    if (tween->LifeExpired()) {
      tween->MarkKilled();
      continue;
    }
    if (tween->paused) continue;
    tween->Advance(tween->unscaled ? unscaled : scaled, true);
  }
  _updating = false;
  Compact();
}

void TweenManager::Compact() {
  std::vector<std::shared_ptr<detail::TweenCore>> finished;
  std::erase_if(_tweens, [&](std::shared_ptr<detail::TweenCore>& tween) {
    if (tween->parent) return true;  // its sequence runs it now
    if (tween->IsActive()) return false;
    finished.push_back(std::move(tween));
    return true;
  });
  // After the list is settled: releasing may destroy captures whose destructors make tweens.
  for (const auto& tween : finished) tween->Release();
}

void TweenManager::Kill(const void* target, bool complete) {
  if (!target) return;
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::TweenCore> tween = _tweens[i];
    if (tween->parent || !tween->IsActive()) continue;
    if (tween->target == target) {
      tween->Kill(complete);
    } else {
      tween->KillContained(target, complete);
    }
  }
}

void TweenManager::KillAll(bool complete) {
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::TweenCore> tween = _tweens[i];
    if (!tween->parent && tween->IsActive()) tween->Kill(complete);
  }
}

bool TweenManager::IsTweening(const void* target) const {
  if (!target) return false;
  return std::any_of(_tweens.begin(), _tweens.end(), [&](const auto& tween) {
    return !tween->parent && tween->IsActive() &&
           (tween->target == target || tween->ContainsTarget(target));
  });
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) {
    return !tween->parent && tween->IsActive();
  }));
}

namespace detail {

Tween Register(std::shared_ptr<TweenCore> core) {
  EngineContext& context = EngineContext::Current();
  TweenManager* manager = context.tweens();
  bool& told = context.Get<NoManagerNotice>().told;
  if (!manager) {
    if (!told) {
      Log::Error(
          "Tweens: the engine has no TweenManager (EngineContext::SetTweens); no tween made");
      told = true;
    }
    return {};
  }
  told = false;  // a later stretch without a manager is reported again
  manager->Add(core);
  return Tween(std::move(core));
}

}  // namespace detail

namespace Tweens {

void Kill(const void* target, bool complete) {
  if (TweenManager* manager = EngineContext::Current().tweens()) manager->Kill(target, complete);
}

void KillAll(bool complete) {
  if (TweenManager* manager = EngineContext::Current().tweens()) manager->KillAll(complete);
}

bool IsTweening(const void* target) {
  const TweenManager* manager = EngineContext::Current().tweens();
  return manager && manager->IsTweening(target);
}

}  // namespace Tweens

}  // namespace engine
