#pragma once

#include "game/core/level.h"
#include "game/core/ordered_map.h"
#include "game/core/vocabulary.h"

#include <vector>

namespace game {

/// The colour budget: colour → layers still to hand out, kept and walked in insertion order.
using ColorValueDictionary = OrderedMap<ColorType, int>;
/// Template index → a count (pieces still planned, or the template's outermost order), in
/// ascending index order.
using PrefabCounts = OrderedMap<int, int>;

/// What the layout's chained goal icons still ask for, summed by kind.
struct ChainedGoalCounts {
  float egg = 0;
  float candy = 0;
  float rainbow = 0;

  /// Counts what an icon of `type` still asks for; other kinds than eggs, candies and rainbows
  /// are not counted.
  void Add(ObjectType type, int left) {
    if (type == ObjectType::Egg) egg += static_cast<float>(left);
    if (type == ObjectType::Candy) candy += static_cast<float>(left);
    if (type == ObjectType::Rainbow) rainbow += static_cast<float>(left);
  }
};

/// A chained goal icon of the layout as the spawner's rules read it: what it asks for and the
/// chance that a new piece serves it.
struct ChainedGoal {
  ::game::ObjectType ObjectType = ::game::ObjectType::None;
  ColorType colorType = ColorType::None;
  int ChainGoalPossibility = 0;  ///< percent
};

/// A level's spawn plan: the layers of each colour and the pieces of each template it means to
/// hand out.
struct LevelSpawnPlan {
  /// Goal colours in goal order, then the colour mix's new colours in their order.
  ColorValueDictionary colorValueDictionary;
  /// Every template index, ascending.
  PrefabCounts prefabIndexSpawnCountDictionary;
  /// The egg and candy templates that serve a need, ascending.
  std::vector<int> eggPrefabIndexList;
  std::vector<int> candyPrefabIndexList;
  /// The plan's sum: the level's base move count.
  int moveCount = 0;
};

/// The plan of a level with `templates` (a template's position is its index). Egg and candy
/// templates get exactly their quota of the need, whatever their weight; what their weight would
/// have given them beyond it is shared out, truncated, over the plain templates. Single-precision
/// arithmetic throughout, as the counts must come out the same on every machine.
LevelSpawnPlan PlanLevelSpawns(const LevelData& level, const ChainedGoalCounts& chained,
                               const std::vector<PrefabsData>& templates);

/// Gives one back to `key` while some entry is still above 0; once everything is used up, nothing
/// is given back. A key the map does not hold is ignored.
template <class K>
void GiveBack(OrderedMap<K, int>& counts, const K& key) {
  for (const auto& entry : counts) {
    if (entry.second > 0) {
      if (int* count = counts.Find(key)) ++*count;
      return;
    }
  }
}

}  // namespace game
