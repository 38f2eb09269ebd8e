#pragma once

namespace game {

/// Small numeric rules shared by goals and prices.
struct Calculations {
  /// The count a goal icon starts from.
  static int GoalCount(int currentGoal) { return currentGoal; }
  /// `value` rounded to the nearest multiple of `multiple`, ties to the even multiple.
  static double MRound(double value, double multiple);
};

}  // namespace game
