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

}  // namespace game
