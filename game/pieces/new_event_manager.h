#pragma once

#include "engine/core/event.h"

namespace game {

class DefaultObjectHandler;
class PhysicsRelatedObjectHandler;

/// The part events. Each starts with one do-nothing subscriber, so raising never needs a test.
class NewEventManager {
 public:
  /// A shape layer itself bursts (not when a plate on it breaks), before its together-parts.
  static engine::Event<DefaultObjectHandler&>& OnObjectExecuted();
  /// A layer, and each physics part bursting with it, is removed by the level-end or the
  /// continue clearing.
  static engine::Event<PhysicsRelatedObjectHandler&>& OnObjectExecutedOnHalfExplodeOrFinish();
};

}  // namespace game
