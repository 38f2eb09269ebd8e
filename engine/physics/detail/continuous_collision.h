#pragma once

// Continuous collision without Box2D bullets (whose time-of-impact sub-steps move a hit body
// without its neighbours and, in a pile, take very long). Before the step, each continuous body
// that would travel farther than half a thinnest feature is swept against what is near it; one
// that would hit something is slowed for this step so that it arrives at the first contact, and
// the step's solver meets the impact at full speed in the next step. Bodies that move together
// (a piece's nested rings) are not swept against each other.

#include "engine/physics/detail/records.h"
#include "engine/physics/detail/shape_geometry.h"

#include <box2d/box2d.h>

#include <vector>

namespace engine::detail {

class CollisionFilter;

class ContinuousCollision {
 public:
  /// Slows the fast continuous bodies among `bodies` (the enabled ones) that would pass an
  /// impact in the coming step of `dt` seconds.
  void ClampFastBodies(b2World& world, const std::vector<BodyRecord*>& bodies,
                       const CollisionFilter& filter, float dt);
  /// After the step: gives the slowed bodies back their speed, with what the step changed.
  void RestoreClampedBodies();

 private:
  /// A body's expected travel over the coming step, and the share of it it may make (t).
  struct Motion {
    BodyRecord* r = nullptr;
    b2Vec2 d{0, 0};
    float turn = 0;
    float reach = 0;  ///< farthest shape point from the centre of mass
    float t = 1;
    bool continuous = false;
    b2Vec2 velocity{0, 0}, clampedVelocity{0, 0};
    float angularVelocity = 0, clampedAngularVelocity = 0;
  };

  std::vector<Motion> _motions;
  std::vector<b2Fixture*> _candidates;
  std::vector<Nearby> _nearby;  ///< what one query around a fast body's whole path found
};

}  // namespace engine::detail
