// ContactReports: the report queue and its delivery to the components of both sides.

#include "engine/physics/detail/contact_reports.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/contact_pairs.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"

#include <utility>

namespace engine::detail {

namespace {

using CollisionCall = void (Component::*)(const Collision2D&);
using TriggerCall = void (Component::*)(Collider2D*);
/// By ReportKind.
constexpr CollisionCall kCollisionCalls[] = {
    &Component::OnCollisionEnter2D, &Component::OnCollisionStay2D, &Component::OnCollisionExit2D};
constexpr TriggerCall kTriggerCalls[] = {&Component::OnTriggerEnter2D, &Component::OnTriggerStay2D,
                                         &Component::OnTriggerExit2D};

/// Calls `call` on the active components of `self`'s object, then of its rigid body's object.
/// When `fragile`, a receiver may destroy an object at once, so each is checked before use.
template <class Call>
void SendToObjects(Collider2D* self, Rigidbody2D* selfBody, bool fragile, const Call& call) {
  GameObject* first = self->gameObject();
  GameObject* second = selfBody ? selfBody->gameObject() : nullptr;
  // A collider on the body's own object would otherwise hand its components the same report twice.
  if (second == first) second = nullptr;
  Ref<GameObject> secondRef;
  // The reference is taken before the first object's receivers run, because one of them may
  // destroy the second object; the loop then finds it null and skips that object.
  if (fragile && second) secondRef = Ref<GameObject>(second);
  for (GameObject* o : {first, second}) {
    if (!o || (fragile && o == second && !secondRef)) continue;
    Ref<GameObject> guard;
    if (fragile) guard = Ref<GameObject>(o);
    // The count is fixed before the calls, so a component that a receiver adds does not get this
    // report, while the check in the loop copes with a list that has shrunk.
    const int count = o->componentCount();
    for (int i = 0; i < count; ++i) {
      if (fragile && !guard) return;
      if (i >= o->componentCount() || !o->activeInHierarchy() || o->destroyPending()) break;
      Component* comp = o->GetComponentAt(i);
      if (comp->isActiveAndEnabled() && !comp->destroyPending()) call(comp);
    }
  }
}

}  // namespace

// The returned index means something only together with the current batch(), because indices start
// again at 0 after each delivery.
std::size_t ContactReports::Add(Report report) {
  _reports.push_back(std::move(report));
  return _reports.size() - 1;
}

Report* ContactReports::Pending(std::size_t index, std::uint64_t batch) {
  // Index 2 taken in batch 5 would name an unrelated report in batch 6, so a batch mismatch gives
  // null.
  return batch == _batch && index < _reports.size() ? &_reports[index] : nullptr;
}

void ContactReports::Purge(const Component* gone) {
  for (Report& r : _reports) {
    // Marking instead of erasing keeps the indices handed out by Add valid and lets a running
    // delivery go on.
    if (r.a == gone || r.b == gone || r.ra == gone || r.rb == gone) r.dead = true;
  }
}

void ContactReports::Deliver(const ContactPairs& pairs) {
  // A receiver may get here again during its call; the outer loop picks up whatever was queued
  // meanwhile, because it rereads the size on each pass.
  if (_delivering) return;
  if (_muted) {
    _reports.clear();
    ++_batch;
    return;
  }
  if (_reports.empty()) return;
  _delivering = true;
  // Outside a frame a destroy takes effect at once, so receivers are checked after every call.
  const Runtime* runtime = EngineContext::Current().runtime();
  const bool fragile = !runtime || !runtime->inFrame();
  for (std::size_t i = 0; i < _reports.size(); ++i) {
    // Access is by index because appending to a deque invalidates iterators, though references
    // such as the one passed here stay good.
    if (!_reports[i].dead) Deliver(_reports[i], pairs, fragile);
  }
  _reports.clear();
  ++_batch;
  _delivering = false;
}

void ContactReports::Deliver(Report& r, const ContactPairs& pairs, bool fragile) {
  const std::vector<ContactPoint2D>* points = &r.points;
  if (r.kind == ReportKind::Stay) {
    const PairState* ps = pairs.Find(r.key);
    // An earlier receiver may have ended the contact, so a stay whose pair is gone or has no
    // touching contacts is dropped.
    if (!ps || ps->touching == 0) return;
    _stayPoints.clear();  // reused: stays come every step
    if (!r.trigger) {
      for (b2Contact* k : ps->contacts) ContactPairs::AppendPoints(k, *ps, _stayPoints);
    }
    points = &_stayPoints;
    r.velocityA = VelocityOf(ps->a);
    r.velocityB = VelocityOf(ps->b);
  }
  Send(r, false, *points, fragile);
  // A receiver on a's side may have led to a Purge that marked this very report, so the flag is
  // read again before b's side is served.
  if (!r.dead) Send(r, true, *points, fragile);
}

void ContactReports::Send(const Report& r, bool toB, const std::vector<ContactPoint2D>& points,
                          bool fragile) {
  Collider2D* self = toB ? r.b : r.a;
  Rigidbody2D* selfBody = toB ? r.rb : r.ra;
  Collider2D* other = toB ? r.a : r.b;
  Rigidbody2D* otherBody = toB ? r.ra : r.rb;
  const auto kind = static_cast<std::size_t>(r.kind);
  if (r.trigger) {
    SendToObjects(self, selfBody, fragile,
                  [&](Component* comp) { (comp->*kTriggerCalls[kind])(other); });
    return;
  }
  // What `self` receives: the other side, and normals pointing from it towards `self`.
  Collision2D& c = _scratch;
  // The object is shared by all sends and overwritten by the next one, so a receiver that wants to
  // keep the data must copy it.
  c.collider = other;
  c.otherCollider = self;
  c.rigidbody = otherBody;
  c.otherRigidbody = selfBody;
  c.gameObject = otherBody ? otherBody->gameObject() : other->gameObject();
  // With a stored normal of (0, 1) from a to b, b receives (0, 1) and a receives (0, -1).
  const float normalSign = toB ? 1.0f : -1.0f;
  c.contacts.clear();
  for (const ContactPoint2D& p : points) c.contacts.push_back({p.point, p.normal * normalSign});
  // This is the other side's velocity minus the receiver's: with a at (3, 0) and b at (1, 0), b
  // sees (2, 0) and a sees (-2, 0).
  c.relativeVelocity = toB ? r.velocityA - r.velocityB : r.velocityB - r.velocityA;
  SendToObjects(self, selfBody, fragile,
                [&](Component* comp) { (comp->*kCollisionCalls[kind])(c); });
}

}  // namespace engine::detail
