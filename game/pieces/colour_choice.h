#pragma once

#include "engine/core/random.h"
#include "game/core/level.h"
#include "game/core/vocabulary.h"
#include "game/play/spawn_plan.h"

#include <limits>
#include <optional>
#include <vector>

namespace game {

/// A colour and its weight in a weighted pick.
struct ColorTypePossibility {
  ::game::ColorType ColorType = ::game::ColorType::None;
  float Possibility = 0;
};

/// A goal icon of the goal bar as the colour choice reads it.
struct GoalCount {
  ColorType colorType = ColorType::None;
  int currentValue = 0;  ///< still to collect; 0 or less once met
};

/// The spawner's record of the outermost colours it has handed out.
struct OuterColourRuns {
  /// Outermost layers in a row coloured by avoiding the colours on top of the board.
  int SelectedFromRemovedColorsCount = 0;
  /// Outermost layers in a row coloured from the whole budget.
  int SelectedFromAllColorsCount = 0;
  ColorType LastGivenOuterColor = ColorType::None;
};

/// What the colour choice reads of the level, the goals, the lose-streak help and the board.
struct ColourChoiceInputs {
  const LevelData& level;
  /// The goal bar's icons, in order.
  std::vector<GoalCount> goals = {};
  /// The layout's first chained colour goal still open.
  std::optional<ChainedGoal> chainedGoal = {};
  /// How many outermost layers in a row may avoid the top colours.
  int maximumFromRemovedColorsCount = std::numeric_limits<int>::max();
  /// 1 while a losing streak asks for help; any value but 0 stops the top-colour avoidance.
  int loseStreakProtocol = 0;
  float helpPossibilityPercentage = 0;  ///< percent
  int objectCountToCheck = 0;           ///< top pieces whose colours the help looks at
  bool continuedFromReward = false;
  /// Some piece is on the board (its top layer may be bursting).
  bool boardHasPieces = false;
  /// The colours of the board pieces' top layers, highest first.
  std::vector<ColorType> topColours = {};
};

/// A weighted pick: one draw in [0, sum of the weights], the first entry whose running sum
/// reaches it. `ColorType::None` for an empty list.
ColorType WeightedPick(const std::vector<ColorTypePossibility>& list, engine::Random& random);

/// The colour choice of one piece's parts: the chained colour goal with its chance, the budget
/// (uniform over the colours left, or, with the level's chance and a limited number of times in a
/// row, avoiding the colours on top of the board), the goals and the colour mix once the budget
/// is used up, and the lose-streak help that prefers a top colour that is still a goal. Takes
/// the colours it hands out off the budget and counts the outermost ones into `runs`.
class ColourChoice {
 public:
  ColourChoice(const ColourChoiceInputs& in, ColorValueDictionary& colorValueDictionary,
               OuterColourRuns& runs, engine::Random& random)
      : _in(in), _budget(colorValueDictionary), _runs(runs), _random(random) {}

  /// The colour of the colourable part at `index` of the piece (0: the outermost layer).
  ColorType ForPart(int index);
  /// The colour from the budget, or by weight when it is used up; counts as a choice from the
  /// whole budget at index 0.
  ColorType GetRandomColor(int index);
  /// The choice when the budget is used up: goal colours by what they still need (at least 1),
  /// the colour mix by its share of the goals' total. `ColorType::None` when nothing is weighed.
  ColorType GetRandomColorTypeWithWeight(int index);

 private:
  ColorType GetRandomColorTypeFromPool(int index);
  ColorType GetRandomColorAfteRemovingTopColors(int objectCountToCheck, int index);
  std::vector<ColorType> GetAvailableColors() const;
  std::vector<ColorType> GetOuterColorTypes(int objectCountToCheck) const;
  bool HelpApplies(int index, int roll) const;

  const ColourChoiceInputs& _in;
  ColorValueDictionary& _budget;
  OuterColourRuns& _runs;
  engine::Random& _random;
  std::vector<ColorTypePossibility> _colorTypePossibilityList;
  std::vector<ColorTypePossibility> _remainingGoalColorTypePossibilityList;
  std::vector<ColorType> _remainingColorTypeList;
};

}  // namespace game
