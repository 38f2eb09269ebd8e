#pragma once

namespace game {

/// How well a level was played.
enum class PlayerSkillLevel { Good = 0, Average = 1, Poor = 2 };

/// The rating of a level: a loss is Poor; a win is Good with a success rate above 0.9 and a
/// move efficiency of at most 0.9, else Average with a success rate above 0.8, else Poor. Rates
/// that are not numbers (a move budget of 0) rate a win Poor.
PlayerSkillLevel RatePerformance(bool isWin, float successRate, float moveEfficiency);

/// `multiplier` x `moves` rounded to the nearest whole number, halves to even.
int ScaleMoves(float multiplier, int moves);

/// The saved state of the performance-based adjuster: its move multiplier and the runs of
/// ratings that move it.
struct DifficultyRuns {
  float multiplier = 1;
  int consecutiveGood = 0;
  int consecutivePoor = 0;

  bool operator==(const DifficultyRuns&) const = default;
};

/// The runs after one more rating: a Good or Poor one lengthens its run and ends the other, an
/// Average one ends both. Three Good in a row take 0.1 off the multiplier, three Poor in a row
/// add 0.1; the run that moved it starts again.
DifficultyRuns AfterRating(DifficultyRuns runs, PlayerSkillLevel rating);

}  // namespace game
