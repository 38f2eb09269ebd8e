#pragma once

#include "engine/core/random.h"
#include "game/core/level.h"
#include "game/core/vocabulary.h"
#include "game/play/spawn_plan.h"

#include <optional>
#include <vector>

namespace game {

/// What the choice of the next template reads besides the plan.
struct NextPieceInputs {
  /// The spawner's templates; a template's position is its index.
  const std::vector<PrefabsData>& templates;
  /// Template index → outermost layer order.
  const PrefabCounts& orders;
  const std::vector<int>& eggPrefabIndexList;
  const std::vector<int>& candyPrefabIndexList;
  /// Pieces of order 3 (big) and of order 2 (small) given in a row, and the most allowed.
  int bigRun = 0;
  int smallRun = 0;
  int maxBigRun = 3;
  int maxSmallRun = 3;
  std::optional<ChainedGoal> chainedGoal = {};
  /// The player has taken a continue in this attempt.
  bool continuedFromReward = false;
  /// The goal bar still wants eggs, candies.
  bool eggWanted = false;
  bool candyWanted = false;
};

/// The template indexes still planned (count above 0), ascending.
std::vector<int> PlannedPrefabs(const PrefabCounts& plan);
/// A uniform pick from the planned templates, taken off the plan; none when nothing is planned.
std::optional<int> TakePlannedPrefab(PrefabCounts& plan, engine::Random& random);
/// Counts a given piece of outermost `order` into the runs: order 3 extends the big run, order 2
/// the small one, each ending the other; other orders leave both.
void CountRuns(int order, int& bigRun, int& smallRun);
/// The next template by the game's cascade: a chained egg or candy goal with its chance, the
/// plan (breaking runs of big or small pieces), then, with the plan used up, weighted picks that
/// lean to the eggs and candies the goal bar wants once the player has continued. Takes the piece
/// off `plan` where the rule says so; the runs are left to the caller.
int SelectNextPrefabIndex(const NextPieceInputs& in, PrefabCounts& plan, engine::Random& random);
/// The pick once the plan is used up: walks the templates adding up their weights, with a fresh
/// draw for each, so early templates come up more often than their weight alone makes them. 0
/// when there are no templates or the walk ends.
int GetRandomIndexWhenPoolCompleted(const std::vector<PrefabsData>& templates,
                                    engine::Random& random);
/// Drops every template carrying `objectType` inside and rebuilds the orders and the egg and
/// candy lists over the new positions; does nothing when no template is plain, so the last
/// templates are never removed.
void RemovePrefabFromPrefabPool(ObjectType objectType, std::vector<PrefabsData>& templates,
                                PrefabCounts& orders, std::vector<int>& eggPrefabIndexList,
                                std::vector<int>& candyPrefabIndexList);

}  // namespace game
