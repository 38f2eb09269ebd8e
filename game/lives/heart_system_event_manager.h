#pragma once

#include "engine/core/event.h"

namespace game {

/// The lives feature's events: the heart count and the refill countdown meet only through them.
struct HeartSystemEventManager {
  /// A heart is spent (HeartSystemManager::DecreaseHeartCount).
  static inline engine::Event<> OnGameLost;
  /// Hearts without end are bought (HeartSystemManager::InfinityHeartBooster).
  static inline engine::Event<> OnHeartPurchased;
  /// A refill period ended: one heart more (raised by the countdown, and by its catch-up).
  static inline engine::Event<> OnHeartCountdownFinished;
  /// The count reached, or already stands at, its maximum: the countdown stops.
  static inline engine::Event<> OnHeartCountMaximized;
  /// A heart was spent: the countdown starts unless it runs.
  static inline engine::Event<> OnHeartCountDecreased;
};

}  // namespace game
