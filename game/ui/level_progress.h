#pragma once

namespace game {

/// Where play goes in the level list, ordered by play order: indices 0 to `maxLevel` are played
/// once in order, then the indices from `loopStartLevel` to `maxLevel` repeat for ever.
struct LevelLoop {
  int maxLevel = 0;
  int loopStartLevel = 0;

  /// The index played after a win at `level`.
  int Next(int level) const { return level < maxLevel ? level + 1 : loopStartLevel; }
  /// A saved index brought into the bounds: one saved under other bounds (or damaged) plays on
  /// from the loop past the end, from the first level below it; one within stays.
  int Kept(int saved) const {
    if (saved < 0) return 0;
    return saved > maxLevel ? loopStartLevel : saved;
  }
};

/// The two saved level counters: `level`, the index of the next level to play, and
/// `currentLevel`, the number of levels completed, which keeps growing while `level` loops.
struct LevelProgress {
  int level = 0;
  int currentLevel = 0;

  /// The developer start at `fixedLevel` (1-based), as if every level before it was completed.
  static LevelProgress FixedAt(int fixedLevel) { return {fixedLevel - 1, fixedLevel - 1}; }
  /// After a win: the loop's next index and one more level completed.
  LevelProgress Won(const LevelLoop& loop) const { return {loop.Next(level), currentLevel + 1}; }
  /// The developer step back to the level before; from index 1 or below both counters go to 1.
  LevelProgress SteppedBack() const {
    if (level > 1) return {level - 1, currentLevel - 1};
    return {1, 1};
  }
};

}  // namespace game
