#pragma once

// The pairs of colliders whose shapes touch, kept from Box2D's begin and end contact callbacks:
// a pair enters with its first touching fixture contact and exits with its last. A pair that
// loses its contacts to a shape rebuild waits in limbo and goes on if they come back by the end
// of the next step. Each change is queued as a report; stays are collected after the step.

#include "engine/core/math.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/detail/records.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::detail {

class ContactReports;

/// The linear velocity of the collider's body now (zero without one).
Vector2 VelocityOf(const ColliderRecord* cr);

struct PairState {
  PairKey key;
  ColliderRecord* a = nullptr;  ///< lower id
  ColliderRecord* b = nullptr;
  int touching = 0;  ///< touching fixture contacts
  bool trigger = false;
  bool limbo = false;  ///< lost its contacts to a shape rebuild; exits unless they come back
  std::uint64_t enteredStep = 0;
  std::vector<b2Contact*> contacts;
  std::size_t activeIndex = 0;
  std::size_t enterReport = 0;
  std::uint64_t enterBatch = 0;
};

class ContactPairs {
 public:
  explicit ContactPairs(ContactReports& reports) : _reports(reports) {}

  /// A fixture contact began touching during step `step`.
  void Begin(b2Contact* contact, std::uint64_t step);
  /// A fixture contact stopped touching (or went with its fixture).
  void End(b2Contact* contact);
  /// While set, pairs that lose their last contact wait in limbo instead of exiting.
  void SetDeferExits(bool defer) { _deferExits = defer; }
  /// Reports the exits of the pairs still in limbo after the step.
  void SettleLimbo();
  /// Reports the stays of touching pairs with a body awake, in the order the pairs began.
  void CollectStays(std::uint64_t step);
  /// Reports the exit of every pair of `cr`, in limbo or not, and forgets them.
  void ExitAll(const ColliderRecord& cr);

  const PairState* Find(const PairKey& key) const;
  bool IsTouching(const PairKey& key) const;
  /// Appends the contact's points, normals from the pair's `a` towards its `b`.
  static void AppendPoints(b2Contact* contact, const PairState& ps,
                           std::vector<ContactPoint2D>& out);

 private:
  void Exit(const PairState& ps);
  void Remove(const PairKey& key);

  ContactReports& _reports;
  std::unordered_map<PairKey, PairState, PairKeyHash> _pairs;
  std::vector<PairKey> _active;  ///< touching pairs, in the order they began
  std::vector<PairKey> _limbo;
  bool _deferExits = false;
};

}  // namespace engine::detail
