/*
 * Checks that a piece authored in a level layout ends up like one released from the pools, with
 * the same parts, colours, sprites, weights and plates. The fixture places LayoutPiece records
 * under one root, and the tests compare the result with what GenerateMultiObject builds from the
 * same template. Placing happens in two stages: the parts are registered with their piece at once,
 * and the first frame initialises them. The later tests burst layers and end the level to show
 * that placed pieces also behave like ordinary ones.
 */
#include "game/layouts/piece_layout.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/layouts/editor_inside_object_handler.h"
#include "game/layouts/editor_multi_object_handler.h"
#include "game/layouts/new_editor_default_object_handler.h"
#include "game/layouts/placed_piece_hold.h"
#include "game/pieces/plate_sprite_tables.h"
#include "tests/game/pieces/piece_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::pieces_test {
namespace {

using C = ColorType;

// `colors` runs from the outermost layer inwards. A coloured shape inside may add one more entry
// at the end for itself.
LayoutPiece Placed(PrefabsData piece, Vector2 position, std::vector<ColorType> colors,
                   float rotation = 0) {
  LayoutPiece placed;
  placed.piece = piece;
  placed.position = position;
  placed.layerColors = std::move(colors);
  placed.rotation = rotation;
  return placed;
}

class PieceLayoutTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    layoutRoot = GameObject::Create("LevelObstacles");
  }

  /// Places `pieces` as the level start does and returns the layout's pieces.
  std::vector<ExplodableMultiObjectHandler*> Place(std::vector<LayoutPiece> pieces) {
    LevelLayout layout;
    layout.pieces = std::move(pieces);
    PlaceLayoutPieces(layoutRoot, layout, pooling);
    // Pieces gather under the one `layoutRoot`, so a second call in a test returns the earlier
    // ones too. Callers that place several times take back() for the newest.
    return layoutRoot->GetComponentsInChildren<ExplodableMultiObjectHandler>();
  }

  /// The sprite tables of the shapes carried inside.
  const EditorSpriteContainer& Cores() const {
    return *root->GetComponentInChildren<InsideDefaultObjectHandler>(true)->_spriteContainer;
  }

  GameObject* layoutRoot = nullptr;
};

engine::Rigidbody2D* Body(const ObjectHandler* part) {
  return part->GetComponent<engine::Rigidbody2D>();
}

// The names run from the outermost layer to the object inside, so comparing two lists checks both
// which parts a piece has and their order.
std::vector<std::string> PartNames(const ExplodableMultiObjectHandler& piece) {
  std::vector<std::string> names;
  for (const ObjectHandler* part : piece.GetAllInsideHandlers()) names.push_back(part->name());
  return names;
}

struct PlacedCase {
  const char* name;
  PrefabsData piece;
  std::vector<ColorType> colors;  // as authored: a layer each, then the inside shape's own
  ColorType insideColor;          // None: not a coloured shape
};

TEST_F(PieceLayoutTest, APlacedPieceIsAReleasedPieceInItsColoursFromTheFirstFrame) {
  // The cases cover three ways to colour what is inside. The egg has no colour of its own. The
  // square has one layer but two colours, so the extra Green goes to the shape inside. The
  // triangles list only their two layers, so the circle inside takes the last one, Pink.
  const PlacedCase cases[] = {
      {"two red circles with an egg",
       Template(ObjectShape::Circle, 3, 2, ObjectType::Egg),
       {C::Red, C::Red},
       C::None},
      {"a blue square with a green square inside",
       Template(ObjectShape::Square, 2, 1, ObjectType::Default, ObstacleType::None,
                ObjectShape::Square),
       {C::Blue, C::Green},
       C::Green},
      {"triangles with a circle inside in the innermost colour",
       Template(ObjectShape::Triangle, 4, 2, ObjectType::Default, ObstacleType::None,
                ObjectShape::Circle),
       {C::Yellow, C::Pink},
       C::Pink},
  };
  float x = -1.5f;
  for (const PlacedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ExplodableMultiObjectHandler*> placed =
        Place({Placed(c.piece, {x, 3}, c.colors, 90)});
    x += 1.5f;
    ExplodableMultiObjectHandler* piece = placed.back();
    // The single frame is what the name of the test promises: everything checked up to the next
    // step in time must hold after it.
    driver.RunFrame();

    // Composed as the pools build the same template, at its place and turn, in no pool.
    const ExplodableMultiObjectHandler* built = pooling->GenerateMultiObject(c.piece);
    EXPECT_EQ(PartNames(*piece), PartNames(*built));
    EXPECT_EQ(piece->GetAllInsideHandlers().back()->transform().localScale(),
              built->GetAllInsideHandlers().back()->transform().localScale());
    // No template index applies to a placed piece, and -1 marks that it came from no pool.
    EXPECT_EQ(piece->prefabIndex, -1);
    EXPECT_EQ(piece->OuterMostLayerOrder, c.piece.OuterMostLayerOrder);
    // `x` has already moved on to the next case, so this piece's own place is one step of 1.5
    // back.
    EXPECT_NEAR(piece->transform().position().x, x - 1.5f, 1e-3f);
    EXPECT_NEAR(piece->transform().eulerAngles().z, 90, 1e-3f);

    // The outermost layer carries the weight; every part falls freely.
    const std::vector<ObjectHandler*>& parts = piece->GetAllInsideHandlers();
    // Each case carries something inside, hence one part more than its layers: two circles and an
    // egg make three parts.
    ASSERT_EQ(parts.size(), static_cast<size_t>(c.piece.LayerCount) + 1);
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_FLOAT_EQ(Body(parts[i])->mass(), i == 0 ? 1.0f : 1.0f / 15) << parts[i]->name();
      EXPECT_EQ(Body(parts[i])->bodyType(), engine::RigidbodyType2D::Dynamic) << parts[i]->name();
    }
    const std::vector<DefaultObjectHandler*>& layers = piece->GetAllHandlers();
    for (size_t i = 0; i < layers.size(); ++i) {
      // The loop runs over the layers only, so an extra colour listed for the shape inside is not
      // read here.
      EXPECT_EQ(layers[i]->GetColor(), c.colors[i]);
      EXPECT_EQ(layers[i]->SpriteRenderer()->sprite,
                sprites->GetDefaultSprite(c.colors[i], c.piece.ObjectShape));
    }
    ObjectHandler* inside = parts.back();
    // An egg is not this type, so the cast gives null and the colour checks are skipped for it.
    if (auto* shape = dynamic_cast<InsideDefaultObjectHandler*>(inside)) {
      EXPECT_EQ(shape->GetColor(), c.insideColor);
      EXPECT_EQ(shape->SpriteRenderer()->sprite,
                Cores().GetDefaultSprite(c.insideColor, c.piece.InsideObjectShape));
    }

    // Held together as a dropped piece is: its parts never touch each other.
    const auto colliderOf = [](const ObjectHandler* part) {
      return part->gameObject()->GetComponentInChildren<engine::Collider2D>(true);
    };
    // The outermost part is checked against each part within it. If those pairs could collide, the
    // inner parts would push against the layer that encloses them.
    for (size_t i = 1; i < parts.size(); ++i) {
      EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(colliderOf(parts[0]), colliderOf(parts[i])))
          << parts[i]->name();
    }

    // The authoring components and their preview tables are gone.
    StepSeconds(0.05);
    // The search starts at the root shared by all cases, so it also shows that nothing was left
    // behind on the pieces placed earlier.
    EXPECT_TRUE(layoutRoot->GetComponentsInChildren<NewEditorDefaultObjectHandler>().empty());
    EXPECT_TRUE(layoutRoot->GetComponentsInChildren<EditorInsideObjectHandler>().empty());
    EXPECT_TRUE(layoutRoot->GetComponentsInChildren<EditorMultiObjectHandler>().empty());
    EXPECT_TRUE(layoutRoot->GetComponentsInChildren<EditorSpriteContainer>().empty());
    EXPECT_TRUE(layoutRoot->GetComponentsInChildren<PlacedPieceHold>().empty());

    // The object inside bursts with the innermost layer.
    for (DefaultObjectHandler* layer : layers) layer->ExecuteWithoutForce();
    // The layers burst from the outside in, and the object inside is never executed directly. It
    // has to be carried along by the last layer, as the only entry in that layer's list.
    EXPECT_EQ(layers.back()->GetExplodeTogether(), std::vector<ObjectHandler*>{inside});
    EXPECT_TRUE(inside->IsExecuted());
  }
}

TEST_F(PieceLayoutTest, PartsAreRegisteredWhenTheLayoutIsCreatedBeforeAnyInitialises) {
  ExplodableMultiObjectHandler* piece =
      Place({Placed(Template(ObjectShape::Circle, 4, 3, ObjectType::Candy), {0, 3},
                    {C::Red, C::Blue, C::Green})})
          .front();
  const std::vector<ObjectHandler*>& parts = piece->GetAllInsideHandlers();
  // Three layers and the candy make four parts, while GetAllHandlers counts the layers alone. Both
  // lists must be full before any frame has run.
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(piece->GetAllHandlers().size(), 3u);
  for (const ObjectHandler* part : parts) {
    // A part learns its parent piece when it initialises, so null here shows that registration did
    // not depend on that. After one frame the parent and the weight are set.
    EXPECT_EQ(part->ParentMultiObjectHandler(), nullptr) << part->name() << " initialised";
  }
  driver.RunFrame();
  EXPECT_EQ(parts.front()->ParentMultiObjectHandler(), piece);
  EXPECT_FLOAT_EQ(Body(parts.front())->mass(), 1);
}

TEST_F(PieceLayoutTest, PlatesTakeTheLayersColourOnItsSpawnPointsAndTheLayerLooksWooden) {
  for (const ObjectShape shape :
       {ObjectShape::Circle, ObjectShape::Square, ObjectShape::Triangle}) {
    SCOPED_TRACE(ToString(shape));
    // One layer with nothing inside, so that the piece has a single part and the two plates are
    // the only other thing on it.
    const PrefabsData data = Template(shape, 3, 1, ObjectType::None, ObstacleType::Wood2);
    ExplodableMultiObjectHandler* piece = Place({Placed(data, {0, 3}, {C::Blue})}).back();
    driver.RunFrame();
    const ExplodableMultiObjectHandler* built = pooling->GenerateMultiObject(data);

    DefaultObjectHandler* layer = piece->GetAllHandlers().front();
    EXPECT_EQ(layer->SpriteRenderer()->sprite, sprites->GetWoodSprite(C::Blue, shape));
    const std::vector<WoodObjectHandler*> plates = layer->GetObstacles();
    ASSERT_EQ(plates.size(), 2u);
    // The piece and its layer must list the same plates in the same order, since breaking them
    // below relies on that order.
    EXPECT_EQ(piece->GetAllObstacleHandlers(), plates);
    EXPECT_EQ(piece->GetAllInsideHandlers().size(), 1u) << "plates are not parts";
    for (size_t i = 0; i < plates.size(); ++i) {
      WoodObjectHandler* plate = plates[i];
      // Plate i belongs to spawn point i. It is both parented there and at the same position, so
      // it moves along with the layer.
      const engine::Transform* spawn = layer->woodSpawnPoints[i];
      EXPECT_EQ(plate->gameObject()->parent(), spawn->gameObject());
      EXPECT_LT((plate->transform().position() - spawn->position()).Magnitude(), 1e-4f);
      EXPECT_EQ(plate->GetColor(), C::Blue);
      EXPECT_EQ(plate->WoodType(), built->GetAllObstacleHandlers()[i]->WoodType());
      EXPECT_EQ(plate->_completeSpriteRenderer->sprite,
                PlateSpriteTables::WoodPartCompleteSprites({C::Blue, plate->WoodType()}));
      // Local scales are compared because the two pieces lie under different parents; the plate
      // must be sized against its spawn point as in the pooled piece.
      EXPECT_EQ(plate->transform().localScale(),
                built->GetAllObstacleHandlers()[i]->transform().localScale());
    }

    // Two touches break the plates in the order they were laid, the third bursts the layer.
    layer->ExecuteWithoutForce();
    // While a plate is left, a touch takes the first one and spares the layer: two plates, then
    // one, then none. The layer is still whole after the second touch, and only the third one
    // finds it bare.
    EXPECT_EQ(layer->GetObstacles(), std::vector<WoodObjectHandler*>{plates[1]});
    layer->ExecuteWithoutForce();
    EXPECT_FALSE(layer->IsExecuted());
    layer->ExecuteWithoutForce();
    EXPECT_TRUE(layer->IsExecuted());
  }
}

TEST_F(PieceLayoutTest, TheLevelEndClearsTheLayoutsPieces) {
  const std::vector<ExplodableMultiObjectHandler*> pieces =
      Place({Placed(Template(ObjectShape::Square, 3, 2, ObjectType::Egg, ObstacleType::Wood1),
                    {-1, 1}, {C::Red, C::Blue}),
             Placed(Template(ObjectShape::Circle, 2, 1), {1, 1}, {C::Green})});
  driver.RunFrame();
  // This fixture's root has no LevelEditorHandler to report the pieces, so the spawner's list is
  // filled by hand before the level ends.
  slots->LevelEditorExploadables = pieces;  // as the layout root lists them on its first frame
  slots->FinishLevel(true);
  // Clearing takes time, so the parts are looked at only after two seconds.
  StepSeconds(2);
  for (const ExplodableMultiObjectHandler* piece : pieces) {
    // The parts are checked one by one, the egg inside included, because each is an object of its
    // own that has to be switched off.
    for (const ObjectHandler* part : piece->GetAllInsideHandlers()) {
      EXPECT_FALSE(part->gameObject()->activeSelf()) << part->name();
    }
  }
}

}  // namespace
}  // namespace game::pieces_test
