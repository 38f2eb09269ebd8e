#include "tests/engine/physics/physics_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Rigidbody2D;
using physics_test::GameObject;
using physics_test::kBand;
using physics_test::kRingRadii;
using physics_test::PhysicsTest;
using physics_test::Vector2;

struct DropCase {
  const char* name;
  float height;  ///< metres above the pile's top
  float speed;   ///< m/s downward at release
  int steps;     ///< to run after the release: the fall and a moment to settle
};

class ContinuousCollisionTest : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {
 protected:
  static constexpr float kHalfWidth = 1.2f;
  // How far outlines may overlap at rest: polygon outlines sit inside their circles, plus
  // Box2D's slop; well under a band.
  static constexpr float kTolerance = 0.04f;

  struct RingAt {
    int piece;
    float outer;
    Rigidbody2D* body;
  };

  void Container() {
    Floor();
    for (float x : {-kHalfWidth - 0.5f, kHalfWidth + 0.5f}) {
      GameObject* wall = GameObject::Create("wall");
      wall->transform().SetPosition({x, 10, 0});
      wall->AddComponent<engine::BoxCollider2D>()->SetSize({1, 20});
    }
  }

  void AddPiece(Vector2 at, Vector2 velocity = {}) {
    const int piece = static_cast<int>(rings.size() / 3);
    auto bodies = Piece("p" + std::to_string(piece), at);
    for (int i = 0; i < 3; ++i) {
      bodies[static_cast<std::size_t>(i)]->SetVelocity(velocity);
      rings.push_back({piece, kRingRadii[i], bodies[static_cast<std::size_t>(i)]});
    }
  }

  // Rings of different pieces do not overlap; a piece's smaller rings stay in its larger
  // rings' holes; nothing is below the floor or in a wall.
  std::vector<std::string> Faults() const {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < rings.size(); ++i) {
      const RingAt& a = rings[i];
      const Vector2 pa = a.body->position();
      if (pa.y - a.outer < -kTolerance || std::fabs(pa.x) + a.outer > kHalfWidth + kTolerance) {
        faults.push_back(a.body->name() + " is outside the container");
      }
      for (std::size_t j = i + 1; j < rings.size(); ++j) {
        const RingAt& b = rings[j];
        const float d = Vector2::Distance(pa, b.body->position());
        const bool ok = a.piece == b.piece ? d + std::min(a.outer, b.outer) <=
                                                 std::max(a.outer, b.outer) - kBand + kTolerance
                                           : d >= a.outer + b.outer - kTolerance;
        if (!ok) faults.push_back(a.body->name() + " is inside " + b.body->name() + "'s band");
      }
    }
    return faults;
  }

  std::vector<RingAt> rings;
};

TEST_P(ContinuousCollisionTest, TheFastestDropPassesThroughNoRing) {
  const DropCase& drop = GetParam();
  Container();
  for (int i = 0; i < 4; ++i)
    AddPiece({-0.55f + 1.1f * static_cast<float>(i % 2), 0.5f + 1.0f * i});
  Steps(100);
  ASSERT_EQ(Faults(), std::vector<std::string>{}) << "the pile itself is sound";

  float top = 0;
  for (const RingAt& r : rings) top = std::max(top, r.body->position().y + r.outer);
  AddPiece({0.05f, top + drop.height + kRingRadii[0]}, {0, -drop.speed});
  Steps(drop.steps);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Drops, ContinuousCollisionTest,
                         ::testing::Values(DropCase{"From12m", 12, 0, 100},
                                           DropCase{"At30mps", 2, 30, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
