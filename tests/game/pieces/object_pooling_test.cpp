/*
 * Checks the pools and the builder that turns template records into layered pieces. Each template
 * gets its own pool of ready, inactive pieces; a taker receives one, records the pool's position
 * in prefabIndex and later hands the piece back. The pool tests follow that cycle through double
 * returns, empty pools and pools dropped while pieces are out. The builder tests compare finished
 * pieces with the content values: layer order, inside object, masses, plates and collider
 * outlines.
 */
#include "game/pieces/object_pooling.h"

#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/piece_geometry.h"
#include "tests/game/pieces/piece_test_support.h"

namespace game::pieces_test {
namespace {

using PoolTest = PieceTest;

TEST_F(PoolTest, CreatePoolFillsOneNamedContainerOfTwentyPerTemplate) {
  pooling->CreatePool({Template(ObjectShape::Circle, 3, 2),
                       Template(ObjectShape::Square, 2, 2, ObjectType::Egg, ObstacleType::Wood1),
                       Template(ObjectShape::Triangle, 3, 1, ObjectType::Default,
                                ObstacleType::None, ObjectShape::Circle)});
  ASSERT_EQ(pooling->ListOfPool.size(), 3u);
  // The leading number is the layer count, not the outermost order: the circle has order 3 but two
  // layers. The triangle's inside shape does not appear either, so templates that differ only in
  // those fields share a name.
  const char* names[] = {"2Layer_Circle_InsideNone_None", "2Layer_Square_InsideEgg_Wood1",
                         "1Layer_Triangle_InsideDefault_None"};
  for (size_t i = 0; i < 3; ++i) {
    const PoolMultiObjectHandler& pool = pooling->ListOfPool[i];
    EXPECT_EQ(pool.Container->name(), names[i]);
    EXPECT_EQ(pool.Pool.size(), 20u);
    for (ExplodableMultiObjectHandler* piece : pool.Pool) {
      EXPECT_FALSE(piece->gameObject()->activeSelf());
      EXPECT_EQ(piece->prefabIndex, -1);
    }
  }
  EXPECT_EQ(pooling->GetOuterMostLayerOrderWithIndex(1), 2);
  // With three pools the valid positions are 0 to 2, so 3 is the first one past the end. Bad
  // positions give null instead of failing.
  EXPECT_EQ(pooling->GetPoolByIndex(3), nullptr);
  EXPECT_EQ(pooling->GetPoolByIndex(-1), nullptr);
  EXPECT_EQ(pooling->GetMultiObjectHandler(3), nullptr);
}

TEST_F(PoolTest, PiecesComeOutLastInFirstOutAndGoBackOnce) {
  pooling->CreatePool({Template(ObjectShape::Circle, 3, 1)});
  PoolMultiObjectHandler& pool = *pooling->GetPoolByIndex(0);
  ExplodableMultiObjectHandler* last = pool.Pool.back();
  ExplodableMultiObjectHandler* taken = pooling->GetMultiObjectHandler(0);
  EXPECT_EQ(taken, last);
  EXPECT_EQ(pool.Pool.size(), 19u);
  // The pool hands pieces out without setting this, so the taker writes it, as Spawn does in the
  // fixture.
  taken->prefabIndex = 0;
  pooling->BackToPool(taken);
  // The second return must change nothing. A piece stored twice would make the count 21 and could
  // be handed to two takers.
  pooling->BackToPool(taken);
  EXPECT_EQ(pool.Pool.size(), 20u);
  EXPECT_EQ(taken->transform().localScale().x, 0.01f);
  EXPECT_EQ(pooling->GetMultiObjectHandler(0), taken);

  // Sent back while it still grows in, it stays at its pool size.
  taken->prefabIndex = 0;
  // The growth lasts 0.25 s and is cut off after 0.1 s. The further 0.3 s runs past its planned
  // end, so a tween that survived the return would leave the scale at 0.85 instead of 0.01.
  engine::Tweens::Scale(taken->transform(), 0.85f, 0.25f);
  StepSeconds(0.1);
  pooling->BackToPool(taken);
  StepSeconds(0.3);
  EXPECT_EQ(taken->transform().localScale().x, 0.01f);
  EXPECT_EQ(pooling->GetMultiObjectHandler(0), taken);

  // A piece outside every pool is left inactive at the origin when it empties.
  ExplodableMultiObjectHandler* single =
      pooling->GenerateMultiObject(Template(ObjectShape::Circle, 3, 1));
  EXPECT_TRUE(single->gameObject()->activeSelf());
  // This is the piece's only layer, so executing it empties the piece.
  single->GetAllHandlers()[0]->ExecuteWithoutForce();
  StepSeconds(0.5);
  EXPECT_FALSE(single->gameObject()->activeSelf());
  // Still 19, because `taken` is out and the single piece did not join the pool although its
  // template matches.
  EXPECT_EQ(pool.Pool.size(), 19u);

  // A dry pool builds a new piece rather than failing the spawner.
  for (int i = 0; i < 19; ++i) pooling->GetMultiObjectHandler(0);
  ExplodableMultiObjectHandler* extra = pooling->GetMultiObjectHandler(0);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->GetAllHandlers().size(), 1u);
}

// A plain template is one with no inside object. Egg and candy alone keep both pools; once the
// square is added there are three, and removing egg leaves candy and square. CreatePool therefore
// adds to the list and does not replace it.
TEST_F(PoolTest, RemovePoolKeepsTheLastPlainTemplates) {
  pooling->CreatePool({Template(ObjectShape::Circle, 3, 1, ObjectType::Egg),
                       Template(ObjectShape::Circle, 3, 2, ObjectType::Candy)});
  pooling->RemovePool(ObjectType::Egg);
  EXPECT_EQ(pooling->ListOfPool.size(), 2u) << "no plain template: nothing is dropped";
  pooling->CreatePool({Template(ObjectShape::Square, 2, 1)});
  pooling->RemovePool(ObjectType::Egg);
  ASSERT_EQ(pooling->ListOfPool.size(), 2u);
  EXPECT_EQ(pooling->ListOfPool[0].PrefabsData.InsideObjectType, ObjectType::Candy);
}

TEST_F(PoolTest, APieceInPlayWhilePoolsAreDroppedGoesBackToItsOwnPool) {
  pooling->CreatePool({Template(ObjectShape::Circle, 3, 2),
                       Template(ObjectShape::Circle, 3, 2, ObjectType::Egg),
                       Template(ObjectShape::Triangle, 3, 1)});
  ExplodableMultiObjectHandler* egg = pooling->GetMultiObjectHandler(1);
  egg->prefabIndex = 1;
  ExplodableMultiObjectHandler* triangle = pooling->GetMultiObjectHandler(2);
  triangle->prefabIndex = 2;

  pooling->RemovePool(ObjectType::Egg);  // the triangle pool moves to position 1
  ASSERT_EQ(pooling->ListOfPool.size(), 2u);
  // Taken after the removal, since dropping a pool shifts the entries behind it.
  PoolMultiObjectHandler& triangles = pooling->ListOfPool[1];
  ASSERT_EQ(triangles.PrefabsData.ObjectShape, ObjectShape::Triangle);
  ASSERT_EQ(triangles.Pool.size(), 19u);

  // The egg's prefabIndex is still 1, which now names the triangle pool, so the index alone cannot
  // decide where a piece belongs.
  pooling->BackToPool(egg);
  EXPECT_EQ(triangles.Pool.size(), 19u) << "an egg piece must not join the triangles";
  EXPECT_FALSE(egg->gameObject()->activeSelf());
  // The triangle's index of 2 is now past the end of the two pools, yet the piece must find its
  // pool at position 1.
  pooling->BackToPool(triangle);
  EXPECT_EQ(triangles.Pool.size(), 20u);
  EXPECT_EQ(pooling->GetMultiObjectHandler(1), triangle);
}

// One template record with the parts it should build. Layer orders count down from the outermost:
// order 4 with three layers gives 4, 3 and 2.
struct BuildCase {
  const char* name;
  PrefabsData data;
  std::vector<std::string> layers;  // template names, outermost first
  float insideScale;                // 0: the inside object keeps its template transform
};

TEST_F(PoolTest, BuilderStacksLayersOutermostFirstAndSizesTheInsideObject) {
  const PieceTemplates& t = Content().pieces();
  const BuildCase cases[] = {
      {"three circles and an egg",
       Template(ObjectShape::Circle, 3, 3, ObjectType::Egg),
       {"Circle_3", "Circle_2", "Circle_1"},
       0.33f},
      {"egg one order up",
       Template(ObjectShape::Circle, 4, 3, ObjectType::Egg),
       {"Circle_4", "Circle_3", "Circle_2"},
       0.5f},
      {"a lone ring keeps its candy's own transform",
       Template(ObjectShape::Circle, 4, 1, ObjectType::Candy),
       {"Circle_4"},
       t.circleCandyPrefab.localScale},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExplodableMultiObjectHandler* piece = pooling->GenerateMultiObject(c.data);
    const auto& parts = piece->GetAllInsideHandlers();
    // The list holds the layers from the outside in, then the inside object as its last entry,
    // hence the one extra.
    ASSERT_EQ(parts.size(), c.layers.size() + 1);
    for (size_t i = 0; i < c.layers.size(); ++i) {
      EXPECT_EQ(parts[i]->name(), c.layers[i]);
      EXPECT_EQ(parts[i], piece->GetAllHandlers()[i]);
    }
    ObjectHandler* inside = parts.back();
    EXPECT_EQ(inside->ObjectType(), c.data.InsideObjectType);
    // The size follows the innermost layer, not the layer count: both egg cases have three layers,
    // but the egg is 0.33 inside order 1 and 0.5 inside order 2.
    EXPECT_FLOAT_EQ(inside->transform().localScale().x, c.insideScale);
    // The innermost layer carries the inside object with it when it bursts, and nothing else is
    // tied to that layer.
    EXPECT_EQ(piece->GetAllHandlers().back()->GetExplodeTogether(),
              std::vector<ObjectHandler*>{inside});
    const auto physics = piece->GetAllPhysicsRelatedHandlers();
    for (size_t i = 0; i < physics.size(); ++i) {
      // Only the outermost part has full mass; those inside it weigh a fifteenth of it.
      EXPECT_FLOAT_EQ(physics[i]->Rigidbody()->mass(), i == 0 ? 1 : 1.0f / 15);
    }
    EXPECT_EQ(piece->OuterMostLayerOrder, c.data.OuterMostLayerOrder);
  }
}

TEST_F(PoolTest, EveryTemplateOfTheShippedLevelsBuilds) {
  int built = 0;
  for (const Level& level : Content().levels()) {
    for (const PrefabsData& data : level.levelData.LevelPrefabs) {
      ExplodableMultiObjectHandler* piece = pooling->GenerateMultiObject(data);
      ASSERT_EQ(static_cast<int>(piece->GetAllHandlers().size()), data.LayerCount);
      // A default inside object counts only when it also has a shape. The flag adds 0 or 1 to the
      // expected part count below.
      const bool inside = data.InsideObjectType == ObjectType::Egg ||
                          data.InsideObjectType == ObjectType::Candy ||
                          (data.InsideObjectType == ObjectType::Default &&
                           data.InsideObjectShape != ObjectShape::None);
      EXPECT_EQ(piece->GetAllInsideHandlers().size(), piece->GetAllHandlers().size() + inside);
      // The enum's numeric value doubles as the number of plates, so reordering its entries would
      // break this.
      EXPECT_EQ(piece->GetAllObstacleHandlers().size(), static_cast<size_t>(data.ObstacleType));
      for (PhysicsRelatedObjectHandler* part : piece->GetAllPhysicsRelatedHandlers()) {
        auto* ring = dynamic_cast<engine::PolygonCollider2D*>(part->Collider());
        // Parts with another kind of collider have no outline to split, so they are skipped.
        if (!ring) continue;
        EXPECT_FALSE(ring->pieces().empty()) << part->name() << ": " << ring->outlineError();
      }
      engine::GameObject::Destroy(piece->gameObject());
      ++built;
    }
  }
  // Without this the test would pass on content that holds no templates at all.
  EXPECT_GT(built, 0);
  driver.RunFrame();
}

// A record that yields no layer also yields no inside object and no plates: the egg and the candy
// with plates both come out empty. The square keeps its one layer and gets nothing inside, as its
// default object has no shape.
TEST_F(PoolTest, RecordsBeyondTheTemplatesBuildOnlyWhatHasTemplates) {
  const PrefabsData records[] = {
      Template(ObjectShape::Circle, 9, 2, ObjectType::Egg),  // no order 9 or 8
      Template(ObjectShape::None, 2, 1, ObjectType::Candy, ObstacleType::Wood2),
      Template(ObjectShape::Square, 2, 1, ObjectType::Default),  // no inside shape
  };
  for (const PrefabsData& data : records) {
    ExplodableMultiObjectHandler* piece = pooling->GenerateMultiObject(data);
    EXPECT_TRUE(piece->GetAllObstacleHandlers().empty());
    EXPECT_EQ(piece->GetOuterMostDefaultObjectHandler() == nullptr,
              data.ObjectShape != ObjectShape::Square);
    EXPECT_EQ(piece->GetAllInsideHandlers().size(),
              data.ObjectShape == ObjectShape::Square ? 1u : 0u);
  }
}

// Compares each layer template's collider with the outline generated from its content values, then
// checks that neighbouring orders fit into each other with room to spare.
TEST_F(PoolTest, LayerCollidersMatchTheirValuesAndNestWithClearance) {
  struct Shape {
    const char* name;
    std::vector<DefaultObjectHandler*> layers;
    const std::vector<LayerTemplate>* values;
  };
  const PieceTemplates& t = Content().pieces();
  std::vector<Shape> shapes = {
      {"circle", {builder->circlePrefabs.begin(), builder->circlePrefabs.end()}, &t.circlePrefabs},
      {"square", {builder->squarePrefabs.begin(), builder->squarePrefabs.end()}, &t.squarePrefabs},
      {"triangle",
       {builder->trianglePrefabs.begin(), builder->trianglePrefabs.end()},
       &t.trianglePrefabs}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(s.layers.size(), s.values->size());
    for (size_t k = 0; k < s.layers.size(); ++k) {
      auto* collider = s.layers[k]->GetComponent<engine::PolygonCollider2D>();
      const auto expected = GeneratePaths((*s.values)[k].collider);
      // Path 0 is the outer outline and path 1 the hole, which is what the nesting check relies
      // on.
      ASSERT_EQ(collider->pathCount(), 2);
      for (int p = 0; p < 2; ++p) {
        const auto& path = collider->GetPath(p);
        ASSERT_EQ(path.size(), expected[static_cast<size_t>(p)].size());
        for (size_t i = 0; i < path.size(); ++i) {
          EXPECT_NEAR(path[i].x, expected[static_cast<size_t>(p)][i].x, 1e-5f);
          EXPECT_NEAR(path[i].y, expected[static_cast<size_t>(p)][i].y, 1e-5f);
        }
      }
      // The largest order has no layer around it. For the others, index k is order k + 1, so k = 0
      // tests the outside of order 1 against the hole of order 2.
      if (k + 1 < s.layers.size()) {
        const auto& hole = s.layers[k + 1]->GetComponent<engine::PolygonCollider2D>()->GetPath(1);
        EXPECT_GE(InsetDistance(collider->GetPath(0), hole), kMinLayerClearance)
            << "order " << k + 1 << " in the hole of order " << k + 2;
      }
    }
  }
}

}  // namespace
}  // namespace game::pieces_test
