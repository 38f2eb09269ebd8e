#pragma once

// Which colliders may touch: the layer collision matrix and the pairs of colliders told to
// ignore each other. Box2D asks through the world's contact filter; the casts ask directly.

#include "engine/physics/detail/records.h"

#include <cstdint>
#include <unordered_set>

namespace engine::detail {

class CollisionFilter {
 public:
  CollisionFilter();

  void SetIgnored(const PairKey& pair, bool ignore);
  bool IsIgnored(const PairKey& pair) const;
  /// Drops the ignored pairs of a collider that is gone.
  void Forget(std::uint64_t colliderId);

  /// False, with an error logged, when a layer is outside 0..31.
  bool SetLayerIgnored(int a, int b, bool ignore);
  bool IsLayerIgnored(int a, int b) const;

  /// Whether the two colliders' shapes may touch (true for shapes the world did not make).
  bool ShouldCollide(const ColliderRecord* a, const ColliderRecord* b) const;

 private:
  std::unordered_set<PairKey, PairKeyHash> _ignored;
  std::uint32_t _layerMasks[32];  ///< bit b of [a]: layers a and b collide
};

}  // namespace engine::detail
