#pragma once

// A headless engine with scene helpers for the physics tests: a floor, boxes, and three-ring
// pieces (three loose ring bodies, each a polygon collider with an outer and an inner outline).

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/support/engine_test.h"

#include <string>
#include <vector>

namespace physics_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

/// Outer radii of a piece's rings (metres); every band is kBand wide, 16 points an outline.
inline constexpr float kRingRadii[3] = {0.45f, 0.33f, 0.21f};
inline constexpr float kBand = 0.1f;
inline constexpr int kRingPoints = 16;

/// Records the physics reports its object receives as "<self>.<Report>(<other>)".
class ReportLog : public engine::Component {
 public:
  explicit ReportLog(std::vector<std::string>* journal) : _journal(journal) {}

  void OnCollisionEnter2D(const engine::Collision2D& c) override { Note("Enter", c, c.collider); }
  void OnCollisionStay2D(const engine::Collision2D& c) override { Note("Stay", c, c.collider); }
  void OnCollisionExit2D(const engine::Collision2D& c) override { Note("Exit", c, c.collider); }
  void OnTriggerEnter2D(engine::Collider2D* other) override { Note("TriggerEnter", {}, other); }
  void OnTriggerStay2D(engine::Collider2D* other) override { Note("TriggerStay", {}, other); }
  void OnTriggerExit2D(engine::Collider2D* other) override { Note("TriggerExit", {}, other); }

  engine::Collision2D last;  ///< the last collision report

 private:
  void Note(const std::string& what, const engine::Collision2D& c, engine::Collider2D* other) {
    if (c.collider) last = c;
    _journal->push_back(gameObject()->name() + "." + what + "(" + other->gameObject()->name() +
                        ")");
  }
  std::vector<std::string>* _journal;
};

class PhysicsTest : public test::EngineTest {
 protected:
  engine::PhysicsWorld& physics() { return driver.physics(); }

  /// Runs frames until `count` more physics steps were taken.
  void Steps(int count) {
    const auto target = physics().stepCount() + static_cast<std::uint64_t>(count);
    driver.RunUntil([&] { return physics().stepCount() >= target; }, count * 2 + 2);
  }

  /// A static floor whose top is at y = 0, 20 m wide.
  GameObject* Floor(const std::string& name = "floor") {
    GameObject* floor = GameObject::Create(name);
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({20, 1});
    return floor;
  }

  /// A dynamic box of `size` metres at `at`.
  engine::Rigidbody2D* Box(const std::string& name, Vector2 at, Vector2 size = {1, 1},
                           float mass = 1) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(mass);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return rb;
  }

  static std::vector<std::vector<Vector2>> RingPaths(float outer) {
    return {engine::RegularOutline(kRingPoints, outer),
            engine::RegularOutline(kRingPoints, outer - kBand)};
  }

  /// One ring body: a dynamic, continuous body with the ring's polygon collider.
  engine::Rigidbody2D* Ring(const std::string& name, Vector2 at, float outer) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(0.2f);
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    auto* poly = o->AddComponent<engine::PolygonCollider2D>();
    const auto paths = RingPaths(outer);
    for (int i = 0; i < 2; ++i) poly->SetPath(i, paths[static_cast<std::size_t>(i)]);
    return rb;
  }

  /// A three-ring piece, its rings nested around `at`, named "<name>.0" (outer) .. "<name>.2".
  std::vector<engine::Rigidbody2D*> Piece(const std::string& name, Vector2 at) {
    std::vector<engine::Rigidbody2D*> rings;
    for (int i = 0; i < 3; ++i)
      rings.push_back(Ring(name + "." + std::to_string(i), at, kRingRadii[i]));
    return rings;
  }
};

}  // namespace physics_test
