// CollisionFilter: the layer matrix and the ignored pairs.

#include "engine/physics/detail/collision_filter.h"

#include "engine/core/log.h"

#include <string>

namespace engine::detail {

CollisionFilter::CollisionFilter() {
  // Every bit starts set, so all layers collide until told otherwise.
  for (auto& m : _layerMasks) m = 0xFFFFFFFFu;
}

void CollisionFilter::SetIgnored(const PairKey& pair, bool ignore) {
  if (ignore) {
    _ignored.insert(pair);
  } else {
    _ignored.erase(pair);
  }
}

bool CollisionFilter::IsIgnored(const PairKey& pair) const { return _ignored.count(pair) > 0; }

void CollisionFilter::Forget(std::uint64_t id) {
  // The id may be on either side of a key, so the whole set is scanned.
  std::erase_if(_ignored, [id](const PairKey& k) { return k.lo == id || k.hi == id; });
}

bool CollisionFilter::SetLayerIgnored(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
               std::to_string(b));
    return false;
  }
  if (ignore) {
    // Both rows change together, so the matrix stays symmetric and IsLayerIgnored can read just
    // one. Ignoring 2 and 5 clears bit 5 of row 2 and bit 2 of row 5.
    _layerMasks[a] &= ~(1u << b);
    _layerMasks[b] &= ~(1u << a);
  } else {
    _layerMasks[a] |= 1u << b;
    _layerMasks[b] |= 1u << a;
  }
  return true;
}

bool CollisionFilter::IsLayerIgnored(int a, int b) const {
  // Unknown layers count as not ignored; the test also keeps the index and the shift in range.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return ((_layerMasks[a] >> b) & 1u) == 0;
}

bool CollisionFilter::ShouldCollide(const ColliderRecord* a, const ColliderRecord* b) const {
  if (!a || !b) return true;
  if (IsLayerIgnored(a->layer, b->layer)) return false;
  // The empty test spares building and hashing a key when no pair is ignored.
  return _ignored.empty() || !_ignored.count(PairKey::Of(a->id, b->id));
}

}  // namespace engine::detail
