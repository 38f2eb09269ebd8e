#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace game {

/// A one-shot pop of a star: its local scale eases up to 1.3 and back down to exactly 1, on game
/// time (about 0.7 s).
class Star final : public engine::Component {
 public:
  Star() = default;
  /// Copies `animDone`; the copy is not popping.
  Star(const Star& other) : engine::Component(other), animDone(other.animDone) {}

  /// The pop has been played since the last Reset().
  bool animDone = false;

  /// Pops once; later calls do nothing until Reset(). Only while the star is active (a call on an
  /// inactive star is ignored and does not count).
  void StarAnim();
  /// Allows the next StarAnim() to pop again; a running pop goes on.
  void Reset();

 private:
  engine::Routine Pop();

  engine::RoutineHandle _pop;
};

}  // namespace game
