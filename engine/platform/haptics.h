#pragma once

namespace engine {

/// The device's haptic feedback. The desktop build has no vibration motor: each preset writes one
/// line to the engine log instead. Main thread only.
class Haptics {
 public:
  Haptics() = delete;

  /// A short, light tick, as for a selection change.
  static void Selection();

  /// Selection ticks the current engine played since it started or the last ResetCounts (tests
  /// count them).
  static int SelectionCount();
  static void ResetCounts();
};

}  // namespace engine
