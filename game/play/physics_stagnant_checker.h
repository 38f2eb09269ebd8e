#pragma once

#include "engine/routine/routine.h"

namespace game {

/// The settling check: after the last move, tells when every piece has stopped (or 6 s of real
/// time have passed) and no goal flight is under way. Its routine runs on
/// `CanvasController::instance`.
class PhysicsStagnantChecker {
 public:
  /// The board came to rest since the last start.
  static inline bool IsPhysicsSimStagnant = false;

  /// Starts a check unless one is running; needs a live CanvasController to run on.
  static void StartChecker();
  /// Stops the check; IsPhysicsSimStagnant keeps its value.
  static void StopChecker();
  /// Every piece's top layer moves slower than sqrt(0.1) units/s, or 6 s of real time have
  /// passed since the start.
  static bool IsEveryExplodableStopped();

 private:
  static engine::Routine Check();

  static inline engine::RoutineHandle _physicsSimCorotuine;
  static inline float _startTime = 0;
  static constexpr float _point1SecondsDelay = 0.1f;
  static constexpr float _point2SecondsDelay = 0.2f;
};

}  // namespace game
