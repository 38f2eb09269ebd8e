// Filtering as the world applies it: a change to the layer matrix or the ignored pairs refilters
// the fixtures it concerns, and Box2D asks the filter before it pairs two shapes.

#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/wake.h"
#include "engine/physics/detail/world_impl.h"

namespace engine::detail {

void WorldImpl::SetIgnored(Collider2D* a, Collider2D* b, bool ignore) {
  const PairKey key = PairKey::Of(a->id(), b->id());
  _filter.SetIgnored(key, ignore);
  for (Collider2D* c : {a, b}) {
    ColliderRecord* cr = c->_live.get();
    if (!cr) continue;
    Refilter(*cr);
    if (cr->host) WakeTouching(cr->host->body, cr);  // a pair that stops touching must not float
  }
}

bool WorldImpl::IsIgnored(std::uint64_t a, std::uint64_t b) const {
  return _filter.IsIgnored(PairKey::Of(a, b));
}

void WorldImpl::SetLayerIgnored(int a, int b, bool ignore) {
  if (!_filter.SetLayerIgnored(a, b, ignore)) return;
  for (ColliderRecord* cr : _colliders) Refilter(*cr);
}

bool WorldImpl::IsLayerIgnored(int a, int b) const { return _filter.IsLayerIgnored(a, b); }

bool WorldImpl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  return _filter.ShouldCollide(RecordOf(fa), RecordOf(fb));
}

void WorldImpl::Refilter(ColliderRecord& cr) {
  for (b2Fixture* f : cr.fixtures) f->Refilter();
}

}  // namespace engine::detail
