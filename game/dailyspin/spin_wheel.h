#pragma once

namespace engine {
class Random;
}

namespace game {

// The wheel's arithmetic. Angles are degrees about z, anticlockwise; the pointer is at 0. Slice
// i is drawn centred at i times the slice angle from the wheel's zero, so a wheel turned to z
// shows under the pointer the slice nearest -z.

/// Degrees between two slices of `sliceCount`: 360 over the count in whole numbers (7 slices
/// are 51 degrees apart); 0 without slices.
int SliceAngle(int sliceCount);
/// The local rotation of slice `index`'s object: half a slice angle on from its centre.
float SliceRotation(int sliceCount, int index);

/// The outcome of a spin, drawn before the wheel turns.
struct SpinDraw {
  /// The slice won: any but the last, which only a skip can stop at.
  int section = 0;
  /// How far from the slice's centre the wheel stops, within half a slice angle either way.
  float offset = 0;
};

/// The slice (0 to `sliceCount` - 2, all chances equal; 0 for a single slice) and the offset,
/// drawn from `random` in that order.
SpinDraw DrawSpin(int sliceCount, engine::Random& random);
/// Where the spin ends: two turns, then on to the drawn slice and its offset.
float TargetAngle(int sliceCount, SpinDraw draw);
/// The slice a wheel stopped at `angle` shows under the pointer: the angle in slice angles,
/// rounded to the nearest (halves to even), counted back from the last slice. Angles past a
/// full turn or below 0 read as the same place.
int SliceAt(int sliceCount, float angle);

/// The pin flicks each time the wheel passes a 45 degree step: true when `angle`, reached from
/// the step `lastStep` last flicked at, is a step or more away, and `lastStep` moves to the
/// step `angle` is on.
bool PinFlicks(float angle, float& lastStep);

}  // namespace game
