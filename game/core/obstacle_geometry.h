#pragma once

#include "engine/core/math.h"
#include "game/core/vocabulary.h"

namespace game {

/// The solid body of a layout obstacle of `kind` (Ice, Rock or Box), world units across, as the
/// scene builds it: what pieces rest on and what a layout's placements are checked with.
engine::Vector2 ObstacleSize(ObjectType kind);

/// Where an obstacle's solid body lies: a box of half size `half` about `center`, turned by
/// `degrees` counter-clockwise.
struct ObstacleFootprint {
  engine::Vector2 center;
  engine::Vector2 half;
  float degrees = 0;

  /// Half the size of the upright box around it.
  engine::Vector2 BoundsHalf() const;
  /// Whether `point` lies inside (or on the edge).
  bool Contains(engine::Vector2 point) const;
  /// The farthest its corners lie from its centre.
  float Reach() const { return half.Magnitude(); }
};

/// Whether two footprints share any point.
bool Overlap(const ObstacleFootprint& a, const ObstacleFootprint& b);

}  // namespace game
