#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/difficulty/performance_rules.h"

namespace game {

class PerformanceTracker;

/// Rates the level its tracker counted (RatePerformance).
class PerformanceEvaluator : public engine::Component {
 public:
  using PlayerSkillLevel = game::PlayerSkillLevel;

  engine::Required<PerformanceTracker> performanceTracker{this, "performanceTracker"};

  /// The tracker's level rated; without a tracker there is no win on record, so Poor.
  PlayerSkillLevel EvaluatePerformance() const;
};

}  // namespace game
