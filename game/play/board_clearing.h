#pragma once

#include "engine/routine/routine.h"

namespace game {

class CircleSlotManager;

/// The clearing at a win, run by the spawner: `firstWait` seconds on, the next piece goes and
/// the game is finished; then every piece in play, every pre-placed piece and every standing
/// obstacle is removed in place, one after another (0.1 s apart, 0.05 s with more than ten), and
/// `done` is set.
engine::Routine WinClearing(CircleSlotManager* self, float firstWait, bool* done);
/// The clearing at a continue, run by the spawner: the burst effect, then after `firstWait`
/// seconds the pieces in play and then the pre-placed ones, last first and spread over one
/// second, each lose every layer when their top layer is above the explosion line.
engine::Routine ContinueClearing(CircleSlotManager* self, float firstWait);

}  // namespace game
