/*
 * Chooses the colour of each new part from the level's settings, the open goals, a budget of
 * colours and the outer colours on the board. `ForPart` is the way in: it tries a chained goal,
 * then for an outer part may avoid the top colours, and otherwise makes a plain pick. Plain picks
 * use up the budget while it holds anything and fall back to weights after that. Run counters and
 * the last outer colour carry over between calls and steer later picks, so the order of calls
 * matters.
 */
#include "game/pieces/colour_choice.h"

#include "game/core/random_pick.h"

#include <algorithm>
#include <cstddef>

namespace game {

namespace {

bool Has(const std::vector<ColorType>& colors, ColorType colorType) {
  return std::find(colors.begin(), colors.end(), colorType) != colors.end();
}

bool AnyBudgeted(const ColorValueDictionary& budget) {
  return std::any_of(budget.begin(), budget.end(), [](const auto& e) { return e.second > 0; });
}

}  // namespace

// Draws a point on the summed weights and returns the entry whose stretch holds it. Weights 2, 3
// and 5 total 10; a draw of 4 passes the first sum, 2, and stops at the second, 5.
ColorType WeightedPick(const std::vector<ColorTypePossibility>& list, engine::Random& random) {
  if (list.empty()) return ColorType::None;
  float total = 0;
  for (const auto& entry : list) total += entry.Possibility;
  const float r = random.Range(0.0f, total);
  float running = 0;
  for (const auto& entry : list) {
    running += entry.Possibility;
    if (r <= running) return entry.ColorType;
  }
  return list.back().ColorType;  // rounding of the running sum
}

ColorType ColourChoice::ForPart(int index) {
  const LevelData& level = _in.level;
  ColorType color = ColorType::None;
  if (_in.chainedGoal && _random.Roll() < _in.chainedGoal->ChainGoalPossibility) {
    color = _in.chainedGoal->colorType;
    // The chained colour is given even when its budget is spent; the test only keeps the count
    // from dropping below zero.
    if (int* count = _budget.Find(color); count && *count >= 1) --*count;
  } else if (index != 0 || level.ColorCheckTopPercentage <= 0 ||
             _runs.SelectedFromRemovedColorsCount >= _in.maximumFromRemovedColorsCount) {
    color = GetRandomColor(index);
  } else {
    // With a percentage of 30, a roll of 29 avoids the top colours and a roll of 30 does not. Any
    // lose streak protocol other than 0 takes the plain pick, where protocol 1 may then help.
    const int roll = _random.Roll();
    if (roll >= level.ColorCheckTopPercentage || _in.loseStreakProtocol != 0) {
      color = GetRandomColor(0);
    } else {
      color = GetRandomColorAfteRemovingTopColors(level.ColorCheckFirstTopNo, 0);
    }
  }
  // Stored after the choice, so the pickers above still compare with the outer colour given before
  // this one.
  if (index == 0) _runs.LastGivenOuterColor = color;
  return color;
}

ColorType ColourChoice::GetRandomColor(int index) {
  ColorType color = ColorType::None;
  if (!AnyBudgeted(_budget)) {
    color = GetRandomColorTypeWithWeight(index);
  } else {
    color = GetRandomColorTypeFromPool(index);
    // The pool returns a colour with a positive count here, so this cannot take it below zero.
    if (int* count = _budget.Find(color)) --*count;
  }
  // A plain outer pick ends the run of avoiding picks. With a maximum of 2, two avoiding picks in
  // a row force a plain one, after which avoiding is possible again.
  if (index == 0) {
    _runs.SelectedFromRemovedColorsCount = 0;
    ++_runs.SelectedFromAllColorsCount;
  }
  return color;
}

bool ColourChoice::HelpApplies(int index, int roll) const {
  return index == 0 && _in.loseStreakProtocol == 1 && _in.helpPossibilityPercentage >= roll;
}

// Goes from the most helpful colour to the least: a top colour that an open goal needs, then
// another top colour, then anything budgeted. The first two steps need help to apply and accept
// only colours with budget left.
ColorType ColourChoice::GetRandomColorTypeFromPool(int index) {
  _remainingColorTypeList.clear();
  _remainingGoalColorTypePossibilityList.clear();
  for (const GoalCount& goal : _in.goals) {
    if (goal.colorType == ColorType::None || goal.currentValue <= 0) continue;
    _remainingGoalColorTypePossibilityList.push_back(
        {goal.colorType, static_cast<float>(goal.currentValue)});
    _remainingColorTypeList.push_back(goal.colorType);
  }
  const int roll = _random.Roll();
  if (HelpApplies(index, roll) && _in.boardHasPieces) {
    const std::vector<ColorType> top = GetOuterColorTypes(_in.objectCountToCheck);
    const ColorType last = _runs.LastGivenOuterColor;
    if (!_remainingColorTypeList.empty()) {
      for (ColorType c : top) {
        if (!Has(_remainingColorTypeList, c) || _budget.Value(c) <= 0) continue;
        // Repeating the last outer colour is refused unless it is the only open goal entry, where
        // refusing would leave no goal colour to give.
        if (_remainingColorTypeList.size() < 2 || c != last) return c;
      }
    }
    for (ColorType c : top) {
      if (_budget.Value(c) > 0 && c != last) return c;
    }
  }
  // Each colour enters once whatever its count, so counts of 9 and 1 stand equally in this pick.
  std::vector<ColorType> available;
  for (const auto& [color, count] : _budget) {
    if (count > 0) available.push_back(color);
  }
  return available.empty() ? ColorType::None : UniformPick(available, _random);
}

ColorType ColourChoice::GetRandomColorTypeWithWeight(int index) {
  _colorTypePossibilityList.clear();
  _remainingGoalColorTypePossibilityList.clear();
  _remainingColorTypeList.clear();
  float total = 0;
  for (const GoalCount& goal : _in.goals) {
    const int left = goal.currentValue;
    // A met goal keeps a weight of 1, so its colour can still turn up.
    const float weight = static_cast<float>(std::max(1, left));
    if (goal.colorType != ColorType::None) {
      if (left > 0) {
        _remainingGoalColorTypePossibilityList.push_back(
            {goal.colorType, static_cast<float>(left)});
        _remainingColorTypeList.push_back(goal.colorType);
      }
      _colorTypePossibilityList.push_back({goal.colorType, weight});
    }
    total += weight;
  }
  for (const ObjectData& object : _in.level.objects) {
    if (object.colorType == ColorType::None) continue;
    // Probability is a percentage of the goals' total weight, with a floor of 1. Goals with 10 and
    // 0 left total 11, so 50 gives 5.5, while 5 gives 0.55 and is raised to 1.
    _colorTypePossibilityList.push_back(
        {object.colorType, std::max(object.Probability * total / 100.0f, 1.0f)});
  }
  const int roll = _random.Roll();
  // Tested before the lose streak help, so after a rewarded continue a roll of 50 or less goes
  // straight to the open goals.
  if (roll <= 50 && _in.continuedFromReward && !_remainingGoalColorTypePossibilityList.empty()) {
    return WeightedPick(_remainingGoalColorTypePossibilityList, _random);
  }
  if (HelpApplies(index, roll) && !_remainingGoalColorTypePossibilityList.empty()) {
    if (!_in.boardHasPieces) return WeightedPick(_remainingGoalColorTypePossibilityList, _random);
    const std::vector<ColorType> top = GetOuterColorTypes(_in.objectCountToCheck);
    const ColorType last = _runs.LastGivenOuterColor;
    for (ColorType c : top) {
      if (!Has(_remainingColorTypeList, c)) continue;
      if (_remainingColorTypeList.size() < 2 || c != last) return c;
    }
    // No top layer to look at (all bursting, or none counted): weigh the open goals instead.
    if (top.empty()) return WeightedPick(_remainingGoalColorTypePossibilityList, _random);
    // No top colour suited the goals, so one of them is given anyway, even if it repeats the last.
    return UniformPick(top, _random);
  }
  return WeightedPick(_colorTypePossibilityList, _random);
}

ColorType ColourChoice::GetRandomColorAfteRemovingTopColors(int objectCountToCheck, int index) {
  if (!_in.boardHasPieces) return GetRandomColor(index);
  const std::vector<ColorType> top = GetOuterColorTypes(objectCountToCheck);
  std::vector<ColorType> left = GetAvailableColors();
  std::erase_if(left, [&](ColorType c) { return Has(top, c); });
  // Every candidate is already on top. The plain pick taken instead also resets the run counters
  // for an outer part.
  if (left.empty()) return GetRandomColor(index);
  const ColorType color = UniformPick(left, _random);
  if (int* count = _budget.Find(color)) --*count;
  ++_runs.SelectedFromRemovedColorsCount;
  _runs.SelectedFromAllColorsCount = 0;
  return color;
}

std::vector<ColorType> ColourChoice::GetAvailableColors() const {
  std::vector<ColorType> colors;
  for (const auto& [color, count] : _budget) {
    if (count > 0) colors.push_back(color);
  }
  if (!colors.empty()) return colors;
  // Reached with the budget spent. Met goals still offer their colour, and one that is both goal
  // and object is listed twice, which doubles its chance.
  for (const Goal& goal : _in.level.goals) {
    if (goal.colorType != ColorType::None) colors.push_back(goal.colorType);
  }
  for (const ObjectData& object : _in.level.objects) {
    if (object.colorType != ColorType::None) colors.push_back(object.colorType);
  }
  return colors;
}

std::vector<ColorType> ColourChoice::GetOuterColorTypes(int objectCountToCheck) const {
  std::vector<ColorType> colors;
  // Stops at the shorter of the two lengths; a count of 0 or less gives an empty list.
  for (std::size_t i = 0; i < _in.topColours.size() && static_cast<int>(i) < objectCountToCheck;
       ++i) {
    colors.push_back(_in.topColours[i]);
  }
  return colors;
}

}  // namespace game
