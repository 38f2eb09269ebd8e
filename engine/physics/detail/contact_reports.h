#pragma once

// The collision and trigger reports of a step and their delivery. Reports are queued while Box2D
// runs and delivered after it, each to both colliders' objects (and their rigid bodies' objects),
// one path for collisions and triggers alike.

#include "engine/core/math.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/detail/records.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine {
class Component;
}

namespace engine::detail {

class ContactPairs;

enum class ReportKind { Enter, Stay, Exit };

struct Report {
  ReportKind kind = ReportKind::Enter;
  bool trigger = false;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  Rigidbody2D* ra = nullptr;
  Rigidbody2D* rb = nullptr;
  PairKey key;                         ///< stays: the pair, looked up at delivery
  std::vector<ContactPoint2D> points;  ///< normals from a towards b
  Vector2 velocityA, velocityB;
  bool dead = false;  ///< a component it names is gone
};

class ContactReports {
 public:
  /// Queues a report; returns its place in the current batch.
  std::size_t Add(Report report);
  /// The report at `index` if it is still queued in `batch`; null once that batch went out.
  Report* Pending(std::size_t index, std::uint64_t batch);
  /// The batch that queued reports belong to; a new one begins with every delivery.
  std::uint64_t batch() const { return _batch; }

  /// Delivers the queued reports in order, and those they cause; stays read their pair's
  /// contacts from `pairs` as they are now. Does nothing while a delivery runs.
  void Deliver(const ContactPairs& pairs);
  /// From now on reports are dropped, not delivered.
  void Mute() { _muted = true; }
  /// Drops pending reports that name a component being deleted.
  void Purge(const Component* gone);

 private:
  void Deliver(Report& r, const ContactPairs& pairs, bool fragile);
  /// Sends `r` to the objects of its collider `b` when `toB`, else of `a`.
  void Send(const Report& r, bool toB, const std::vector<ContactPoint2D>& points, bool fragile);

  std::deque<Report> _reports;  ///< a deque: delivering appends without moving earlier reports
  std::uint64_t _batch = 1;
  Collision2D _scratch;
  std::vector<ContactPoint2D> _stayPoints;
  bool _delivering = false;
  bool _muted = false;
};

}  // namespace engine::detail
