/*
 * Turns a level's goals, colour mix and template weights into layers per colour and pieces per
 * template. The colour budget comes first, because its sum divided by the average layers of a
 * piece gives the number of pieces, which the weights then spread over the templates. Egg and
 * candy templates that serve a need get a fixed quota instead, and what they give up goes to the
 * plain ones.
 */
#include "game/play/spawn_plan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace game {

LevelSpawnPlan PlanLevelSpawns(const LevelData& level, const ChainedGoalCounts& chained,
                               const std::vector<PrefabsData>& templates) {
  LevelSpawnPlan plan;
  ColorValueDictionary& budget = plan.colorValueDictionary;
  float goalTotal = 0;
  bool hasRainbowGoal = false;
  float rainbowCount = 0, eggGoal = 0, candyGoal = 0;
  for (const Goal& goal : level.goals) {
    if (goal.colorType != ColorType::None) budget[goal.colorType] += goal.count;
    goalTotal += static_cast<float>(goal.count);
    if (goal.objectType == ObjectType::Rainbow) {
      hasRainbowGoal = true;
      rainbowCount = static_cast<float>(goal.count);
    } else if (goal.objectType == ObjectType::Egg) {
      eggGoal = static_cast<float>(goal.count);
    } else if (goal.objectType == ObjectType::Candy) {
      candyGoal = static_cast<float>(goal.count);
    }
  }
  for (const ObjectData& object : level.objects) {
    // A goal total of 30 at a probability of 25 gives 7.5, rounded up to 8.
    const int v = static_cast<int>(std::ceil(goalTotal * object.Probability / 100.0f));
    // A colour already in the budget keeps the larger of its count and its share of the mix; the
    // two are not added.
    if (int* count = budget.Find(object.colorType)) {
      *count = std::max(*count, v);
    } else {
      budget[object.colorType] = v;
    }
  }
  // A rainbow goal overwrites every colour's count: 10 rainbows over 4 colours give each colour 3.
  if (hasRainbowGoal && !budget.empty()) {
    const int share = static_cast<int>(std::ceil(rainbowCount / static_cast<float>(budget.size())));
    for (auto& entry : budget) entry.second = share;
  }
  float weightSum = 0;
  int eggTemplates = 0, candyTemplates = 0;
  for (const PrefabsData& t : templates) {
    weightSum += t.Possibility;
    eggTemplates += t.InsideObjectType == ObjectType::Egg;
    candyTemplates += t.InsideObjectType == ObjectType::Candy;
  }
  float layersPerPiece = 0;
  for (const PrefabsData& t : templates) {
    const int layers = t.LayerCount + (t.InsideObjectType == ObjectType::Default ? 1 : 0);
    // An average weighted by chance: weights 3 and 1 with 2 and 3 layers give 0.75 * 2 + 0.25 * 3
    // = 2.25.
    layersPerPiece += t.Possibility / weightSum * static_cast<float>(layers);
  }
  float units = 0;
  for (const auto& entry : budget) units += static_cast<float>(entry.second);
  const float eggNeed = std::max(eggGoal, chained.egg);
  const float candyNeed = std::max(candyGoal, chained.candy);
  const int eggQuota = eggTemplates > 0
                           ? static_cast<int>(std::ceil(eggNeed / static_cast<float>(eggTemplates)))
                           : 0;
  const int candyQuota =
      candyTemplates > 0
          ? static_cast<int>(std::ceil(candyNeed / static_cast<float>(candyTemplates)))
          : 0;
  // 30 units at 2.25 layers a piece make 13.3, so 14 pieces.
  const float pieces =
      layersPerPiece > 0 ? std::ceil(std::max(chained.rainbow, units) / layersPerPiece) : 0;
  PrefabCounts& counts = plan.prefabIndexSpawnCountDictionary;
  int surplus = 0;
  for (std::size_t i = 0; i < templates.size(); ++i) {
    const PrefabsData& t = templates[i];
    const int index = static_cast<int>(i);
    // Rounded up for each template, so the sum can pass the piece count: 14 pieces at weights 3
    // and 1 give 11 and 4.
    const int m = static_cast<int>(std::ceil(t.Possibility * pieces / weightSum));
    if (eggNeed > 0 && t.InsideObjectType == ObjectType::Egg) {
      counts[index] = eggQuota;
      // A quota of 2 against a weight share of 5 leaves 3 for the plain templates.
      if (m > eggQuota) surplus += m - eggQuota;
      plan.eggPrefabIndexList.push_back(index);
    } else if (candyNeed > 0 && t.InsideObjectType == ObjectType::Candy) {
      counts[index] = candyQuota;
      if (m > candyQuota) surplus += m - candyQuota;
      plan.candyPrefabIndexList.push_back(index);
    } else {
      counts[index] = m;
    }
  }
  const int plainTemplates = static_cast<int>(templates.size()) - eggTemplates - candyTemplates;
  if (plainTemplates > 0) {
    // Integer division drops the remainder: a surplus of 7 over 3 plain templates adds 2 to each.
    const int share = surplus / plainTemplates;
    for (auto& [index, count] : counts) {
      const ObjectType inside = templates[static_cast<std::size_t>(index)].InsideObjectType;
      if (inside != ObjectType::Egg && inside != ObjectType::Candy) count += share;
    }
  }
  for (const auto& entry : counts) plan.moveCount += entry.second;
  return plan;
}

}  // namespace game
