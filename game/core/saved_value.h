#pragma once

#include <string>

namespace game {

/// The values a saved number may hold: `min` to `max`, both included. A float that is not a
/// number, or is infinite, lies in no range.
template <class T>
struct SavedRange {
  T min;
  T max;
};

/// Counts the game keeps (levels completed, boosters owned, streaks, a level's counters): none
/// below zero, and a cap no player reaches that leaves room to count on.
inline constexpr SavedRange<int> kSavedCount{0, 1'000'000};
/// A saved switch: 1 on, 0 off.
inline constexpr SavedRange<int> kSavedSwitch{0, 1};

/// The saved int of `key`, `fallback` when none is saved. A saved value outside `range`, or one
/// of another type, is refused: one error line names the key, the value and the fallback, and
/// the fallback (which lies in `range`) is saved in its place, so later reads take it without a
/// word.
int SavedInt(const std::string& key, int fallback, SavedRange<int> range);
/// The saved float of `key`, read as SavedInt reads an int.
float SavedFloat(const std::string& key, float fallback, SavedRange<float> range);
/// True when the saved switch `key` is on; off when it is absent or refused.
bool SavedSwitch(const std::string& key);

}  // namespace game
