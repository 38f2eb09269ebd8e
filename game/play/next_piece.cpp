/*
 * Chooses the template the next piece is made from. SelectNextPrefabIndex tries a chained egg or
 * candy goal, then the spawn plan, then draws over the whole pool, and the first stage that yields
 * an index ends the search. Picks from the plan lower its count through Take, while weighted picks
 * leave the plan alone. CountRuns is not called from here, so the caller has to feed it the order
 * of each given piece for the run limits to work.
 */
#include "game/play/next_piece.h"

#include "game/core/random_pick.h"

#include <algorithm>
#include <cstddef>

namespace game {

namespace {

constexpr int kBigOrder = 3;
constexpr int kSmallOrder = 2;

int Take(PrefabCounts& plan, int index) {
  // An index the plan does not hold is returned all the same, with nothing counted.
  if (int* count = plan.Find(index)) --*count;
  return index;
}

/// A weighted pick over the templates that pass `keep`, one draw; -1 when it fails.
template <class Keep>
int WeightedPick(const std::vector<PrefabsData>& templates, Keep keep, engine::Random& random) {
  float total = 0;
  for (const PrefabsData& t : templates) {
    if (keep(t)) total += t.Possibility;
  }
  // Weights 2, 3 and 5 with the second filtered out total 7; a draw of 4 is past the running sum 2
  // but below 7, so index 2 is returned.
  const float r = random.Range(0.0f, total);
  float running = 0;
  for (std::size_t i = 0; i < templates.size(); ++i) {
    if (!keep(templates[i])) continue;
    running += templates[i].Possibility;
    if (r < running) return static_cast<int>(i);
  }
  // Reached when no template passes or the kept weights are all 0, since r < running cannot hold
  // then.
  return -1;
}

}  // namespace

std::vector<int> PlannedPrefabs(const PrefabCounts& plan) {
  std::vector<int> planned;
  for (const auto& [index, count] : plan) {
    if (count > 0) planned.push_back(index);
  }
  return planned;
}

std::optional<int> TakePlannedPrefab(PrefabCounts& plan, engine::Random& random) {
  const std::vector<int> planned = PlannedPrefabs(plan);
  if (planned.empty()) return std::nullopt;
  return Take(plan, UniformPick(planned, random));
}

void CountRuns(int order, int& bigRun, int& smallRun) {
  if (order == kBigOrder) {
    ++bigRun;
    smallRun = 0;
  } else if (order == kSmallOrder) {
    ++smallRun;
    bigRun = 0;
  }
}

int SelectNextPrefabIndex(const NextPieceInputs& in, PrefabCounts& plan, engine::Random& random) {
  const std::vector<int> planned = PlannedPrefabs(plan);
  // Drawn before the goal is looked at, so each call uses up this roll even without a chained
  // goal; moving it behind the test would shift the draws that follow.
  const int chainRoll = random.Roll();
  const bool chainedMode = in.chainedGoal && chainRoll < in.chainedGoal->ChainGoalPossibility;

  if (chainedMode && (in.chainedGoal->ObjectType == ObjectType::Egg ||
                      in.chainedGoal->ObjectType == ObjectType::Candy)) {
    const ObjectType kind = in.chainedGoal->ObjectType;
    const std::vector<int>& list =
        kind == ObjectType::Egg ? in.eggPrefabIndexList : in.candyPrefabIndexList;
    const auto fromKind = [&](auto orderOk) {
      // While anything at all is planned, only templates of the kind with a count left qualify,
      // even if that leaves none. With the plan used up the whole pool is weighed and no count is
      // taken.
      if (!planned.empty()) {
        std::vector<int> l;
        for (int i : list) {
          if (orderOk(in.orders.Value(i)) && plan.Value(i) > 0) l.push_back(i);
        }
        return l.empty() ? -1 : Take(plan, UniformPick(l, random));
      }
      return WeightedPick(
          in.templates,
          [&](const PrefabsData& t) {
            return orderOk(t.OuterMostLayerOrder) && t.InsideObjectType == kind;
          },
          random);
    };
    int i = -1;
    // With limits of 3, three big pieces in a row ask for an order below 3, and three small ones
    // ask for exactly 3. With neither run at its limit i stays -1 and the even pick below decides.
    if (in.bigRun >= in.maxBigRun) {
      i = fromKind([](int o) { return o < kBigOrder; });
    } else if (in.smallRun >= in.maxSmallRun) {
      i = fromKind([](int o) { return o == kBigOrder; });
    }
    if (i >= 0) return i;
    // No template of the kind left is a content error; the first template keeps play going.
    if (list.empty()) return 0;
    // This pick looks neither at the order nor at the count left, so the chained goal is served
    // even when the plan has run out of its kind.
    return Take(plan, UniformPick(list, random));
  }

  // A big run at its limit wins over a small one, so the two flags are never both true.
  const bool bigWanted = in.bigRun < in.maxBigRun && in.smallRun >= in.maxSmallRun;
  const bool notBigWanted = in.bigRun >= in.maxBigRun;
  if (!bigWanted && !notBigWanted) {
    if (!planned.empty()) return Take(plan, UniformPick(planned, random));
  } else {
    const auto orderOk = [&](int o) { return notBigWanted ? o < kBigOrder : o == kBigOrder; };
    if (!planned.empty()) {
      std::vector<int> l;
      for (int i : planned) {
        if (orderOk(in.orders.Value(i))) l.push_back(i);
      }
      if (!l.empty()) return Take(plan, UniformPick(l, random));
    } else {
      const int i = WeightedPick(
          in.templates, [&](const PrefabsData& t) { return orderOk(t.OuterMostLayerOrder); },
          random);
      if (i >= 0) return i;
    }
    // No planned template has the wanted size, so the plan is followed and the run goes on.
    if (!planned.empty()) return Take(plan, UniformPick(planned, random));
  }

  // Only reached with nothing planned, since the branches above return whenever the plan still
  // holds something.
  const int roll = random.Roll();
  if (roll <= 50 && in.continuedFromReward) {
    std::vector<int> l;
    if (in.eggWanted) l = in.eggPrefabIndexList;
    if (in.candyWanted) {
      l.insert(l.end(), in.candyPrefabIndexList.begin(), in.candyPrefabIndexList.end());
    }
    // The lists are pooled, so two egg templates and one candy template get a third of the chance
    // each, whatever their weights.
    if (!l.empty()) return UniformPick(l, random);
  }
  return GetRandomIndexWhenPoolCompleted(in.templates, random);
}

int GetRandomIndexWhenPoolCompleted(const std::vector<PrefabsData>& templates,
                                    engine::Random& random) {
  if (templates.empty()) return 0;
  float total = 0;
  for (const PrefabsData& t : templates) total += t.Possibility;
  float running = 0;
  for (std::size_t i = 0; i < templates.size(); ++i) {
    running += templates[i].Possibility;
    // With a new draw at each step, three equal weights come up with chances 1/3, 4/9 and 2/9.
    if (random.Range(0.0f, total) < running) return static_cast<int>(i);
  }
  return 0;
}

void RemovePrefabFromPrefabPool(ObjectType objectType, std::vector<PrefabsData>& templates,
                                PrefabCounts& orders, std::vector<int>& eggPrefabIndexList,
                                std::vector<int>& candyPrefabIndexList) {
  const bool anyPlain = std::any_of(templates.begin(), templates.end(), [](const auto& t) {
    return t.InsideObjectType == ObjectType::None || t.InsideObjectType == ObjectType::Default;
  });
  if (!anyPlain) return;
  // Erasing moves later templates down: dropping eggs from egg, plain, candy leaves plain at 0 and
  // candy at 1. Indexes taken earlier may no longer match, so the orders and both lists are
  // refilled from scratch; a spawn plan keyed by the old positions is not updated here.
  std::erase_if(templates,
                [objectType](const PrefabsData& t) { return t.InsideObjectType == objectType; });
  orders.clear();
  eggPrefabIndexList.clear();
  candyPrefabIndexList.clear();
  for (std::size_t i = 0; i < templates.size(); ++i) {
    const PrefabsData& t = templates[i];
    const int index = static_cast<int>(i);
    orders[index] = t.OuterMostLayerOrder;
    if (t.InsideObjectType == ObjectType::Egg) eggPrefabIndexList.push_back(index);
    if (t.InsideObjectType == ObjectType::Candy) candyPrefabIndexList.push_back(index);
  }
}

}  // namespace game
