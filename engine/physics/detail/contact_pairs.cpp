// ContactPairs: pairs entering, staying and exiting as Box2D reports their fixture contacts.

#include "engine/physics/detail/contact_pairs.h"

#include "engine/physics/detail/contact_reports.h"
#include "engine/physics/detail/conversions.h"

#include <algorithm>
#include <utility>

namespace engine::detail {

Vector2 VelocityOf(const ColliderRecord* cr) {
  // Without a record or host the velocity counts as zero.
  return cr && cr->host ? FromB2(cr->host->body->GetLinearVelocity()) : Vector2{};
}

namespace {

Rigidbody2D* RigidbodyOf(const ColliderRecord* cr) {
  return cr && cr->host ? cr->host->rigidbody : nullptr;
}

/// A report of the pair as it is now, without contact points. A stay's velocities are read
/// again at delivery.
Report ReportOf(ReportKind kind, const PairState& ps) {
  Report r;
  r.kind = kind;
  r.trigger = ps.trigger;
  r.a = ps.a->collider;
  r.b = ps.b->collider;
  r.ra = RigidbodyOf(ps.a);
  r.rb = RigidbodyOf(ps.b);
  r.key = ps.key;
  r.velocityA = VelocityOf(ps.a);
  r.velocityB = VelocityOf(ps.b);
  return r;
}

}  // namespace

// Counts fixture contacts per pair of colliders, so colliders with several shapes produce one
// enter between them. The enter is added only when the count leaves zero and the pair is not
// coming back from limbo.
void ContactPairs::Begin(b2Contact* contact, std::uint64_t step) {
  ColliderRecord* fa = RecordOf(contact->GetFixtureA());
  ColliderRecord* fb = RecordOf(contact->GetFixtureB());
  const PairKey key = PairKey::Of(fa->id, fb->id);
  auto [it, inserted] = _pairs.try_emplace(key);
  PairState& ps = it->second;
  if (inserted) {
    ps.key = key;
    // Side a is the lower id whichever order Box2D gives the fixtures: with ids 7 and 3, a is 3.
    // Reports and normals rely on this fixed order.
    ps.a = fa->id < fb->id ? fa : fb;
    ps.b = ps.a == fa ? fb : fa;
    ps.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    ps.a->pairs.push_back(key);
    ps.b->pairs.push_back(key);
    ps.activeIndex = _active.size();
    _active.push_back(key);
  }
  ps.contacts.push_back(contact);
  if (ps.touching++ > 0) {  // one more contact of a touching pair: its points join the enter
    if (ps.trigger) return;
    // Points can join only while the enter report is still found by its index and batch; otherwise
    // they are dropped.
    if (Report* enter = _reports.Pending(ps.enterReport, ps.enterBatch)) {
      AppendPoints(contact, ps, enter->points);
    }
    return;
  }
  if (ps.limbo) {  // back after a shape rebuild: the same touch goes on
    // The key stays in _limbo; SettleLimbo skips it because this flag is cleared. Leaving
    // enteredStep alone lets stays carry on.
    ps.limbo = false;
    return;
  }
  ps.enteredStep = step;
  Report r = ReportOf(ReportKind::Enter, ps);
  if (!ps.trigger) AppendPoints(contact, ps, r.points);
  ps.enterBatch = _reports.batch();
  ps.enterReport = _reports.Add(std::move(r));
}

void ContactPairs::End(b2Contact* contact) {
  const ColliderRecord* fa = RecordOf(contact->GetFixtureA());
  const ColliderRecord* fb = RecordOf(contact->GetFixtureB());
  const PairKey key = PairKey::Of(fa->id, fb->id);
  auto found = _pairs.find(key);
  // The pair may already be gone, for example after ExitAll.
  if (found == _pairs.end()) return;
  PairState& ps = found->second;
  auto it = std::find(ps.contacts.begin(), ps.contacts.end(), contact);
  if (it != ps.contacts.end()) ps.contacts.erase(it);
  if (--ps.touching > 0) return;
  // While exits are deferred the pair keeps its state, so a rebuilt shape that touches again
  // causes no exit and enter.
  if (_deferExits) {
    ps.limbo = true;
    _limbo.push_back(key);
    return;
  }
  Exit(ps);
  Remove(key);
}

void ContactPairs::SettleLimbo() {
  for (const PairKey& key : _limbo) {
    auto it = _pairs.find(key);
    // A pair that ended, came back and ended again is listed twice; the first visit removes it and
    // the second finds nothing.
    if (it == _pairs.end() || !it->second.limbo || it->second.touching > 0) continue;
    Exit(it->second);
    Remove(key);
  }
  _limbo.clear();
}

void ContactPairs::CollectStays(std::uint64_t step) {
  auto awake = [](const ColliderRecord* cr) {
    const b2Body* b = cr->host ? cr->host->body : nullptr;
    return b && b->GetType() != b2_staticBody && b->IsAwake();
  };
  for (const PairKey& key : _active) {
    // Begin and Remove keep _active and _pairs holding the same keys, so this lookup needs no
    // check.
    const PairState& ps = _pairs.find(key)->second;
    // A pair gets no stay in the step it entered, nor while it waits in limbo without contacts.
    if (ps.touching == 0 || ps.enteredStep == step) continue;
    if (!awake(ps.a) && !awake(ps.b)) continue;  // no stays between sleeping bodies
    _reports.Add(ReportOf(ReportKind::Stay, ps));
  }
}

void ContactPairs::ExitAll(const ColliderRecord& cr) {
  // Copied because Remove erases from cr.pairs during the loop.
  const std::vector<PairKey> left = cr.pairs;
  for (const PairKey& key : left) {
    auto it = _pairs.find(key);
    if (it == _pairs.end()) continue;
    Exit(it->second);
    Remove(key);
  }
}

const PairState* ContactPairs::Find(const PairKey& key) const {
  auto it = _pairs.find(key);
  return it == _pairs.end() ? nullptr : &it->second;
}

bool ContactPairs::IsTouching(const PairKey& key) const {
  const PairState* ps = Find(key);
  // Limbo still counts as touching, since no exit has been reported.
  return ps && (ps->touching > 0 || ps->limbo);
}

void ContactPairs::AppendPoints(b2Contact* contact, const PairState& ps,
                                std::vector<ContactPoint2D>& out) {
  const int count = contact->GetManifold()->pointCount;
  if (count == 0) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  Vector2 normal = FromB2(wm.normal);
  // Box2D's normal points from fixture A to fixture B; flipping it when A is not side a makes it
  // point from a to b.
  if (RecordOf(contact->GetFixtureA()) != ps.a) normal = -normal;
  for (int i = 0; i < count; ++i) out.push_back({FromB2(wm.points[i]), normal});
}

void ContactPairs::Exit(const PairState& ps) { _reports.Add(ReportOf(ReportKind::Exit, ps)); }

// Takes the pair out of both records, _active and _pairs. The key must not refer to an element of
// those lists, as they change before its last use.
void ContactPairs::Remove(const PairKey& key) {
  auto it = _pairs.find(key);
  if (it == _pairs.end()) return;
  PairState& ps = it->second;
  std::erase(ps.a->pairs, key);
  std::erase(ps.b->pairs, key);
  const std::size_t i = ps.activeIndex;
  // The last key fills the gap, so nothing else shifts: removing P from [P, Q, R] leaves [R, Q],
  // with R's index now 0. The map entry goes last because the lookup below may be for the removed
  // pair itself, when it was at the end.
  _active[i] = _active.back();
  _pairs.find(_active[i])->second.activeIndex = i;
  _active.pop_back();
  _pairs.erase(it);
}

}  // namespace engine::detail
