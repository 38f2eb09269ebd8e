/*
 * Checks the sprites baked for the pieces: which list and entry a lookup returns, that equal bakes
 * share their sprites, and how spawned pieces wear them. The first two tests compare shared
 * pointers, so equality there means the same sprite object and not merely the same picture. The
 * last one spawns pieces from a pool and looks at the renderers of their parts, then at a single
 * pixel.
 */
#include "game/pieces/editor_sprite_container.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/art/piece_art.h"
#include "tests/game/pieces/piece_test_support.h"

namespace game::pieces_test {
namespace {

using SpriteContainerTest = PieceTest;

TEST_F(SpriteContainerTest, LookupsPickTheListOfTheShapeAndTheColourEntry) {
  const EditorSpriteContainer& s = *sprites;
  ASSERT_EQ(s.DefaultCircleSprites.size(), 9u) << "one entry per colour, None first";
  // The colour's enum value is the index into the lists, which is why None must hold the first
  // entry.
  const auto blue = static_cast<size_t>(ColorType::Blue);
  struct Case {
    std::shared_ptr<engine::Sprite> got, want;
  } cases[] = {
      {s.GetDefaultSprite(ColorType::Blue, ObjectShape::Circle), s.DefaultCircleSprites[blue]},
      {s.GetDefaultSprite(ColorType::Blue, ObjectShape::Square), s.DefaultSquareSprites[blue]},
      {s.GetWoodSprite(ColorType::Blue, ObjectShape::Triangle), s.WoodTriangleSprites[blue]},
      {s.GetWoodPartSprite(ColorType::Blue, ObjectShape::Triangle, 0),
       s.TriangleSmallWoodPartSprites[blue]},
      {s.GetWoodPartSprite(ColorType::Blue, ObjectShape::Triangle, 1),
       s.TriangleBigWoodPartSprites[blue]},
      {s.GetWoodPartSprite(ColorType::Blue, ObjectShape::Square, 1), s.SquareWoodPartSprites[blue]},
      {s.GetDefaultSprite(ColorType::Blue, ObjectShape::None), nullptr},
  };
  // The wood part index selects between lists: for a triangle 0 is the small part and 1 the big
  // one. A shape of None yields a null sprite.
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << i;
  // Guards against lists that hold one and the same sprite for all colours, which the cases above
  // would let through.
  EXPECT_NE(s.GetDefaultSprite(ColorType::Red, ObjectShape::Circle),
            s.GetDefaultSprite(ColorType::Blue, ObjectShape::Circle));
}

TEST_F(SpriteContainerTest, ABakeAskedForAgainSharesTheSpritesMadeBefore) {
  auto* again = GameObject::Create("Again")->AddComponent<EditorSpriteContainer>();
  again->Bake(Content().theme().circleColor, 64);
  EXPECT_EQ(again->DefaultCircleSprites, sprites->DefaultCircleSprites);
  EXPECT_EQ(again->TriangleSmallWoodPartSprites, sprites->TriangleSmallWoodPartSprites);
  auto* larger = GameObject::Create("Larger")->AddComponent<EditorSpriteContainer>();
  larger->Bake(Content().theme().circleColor, 96);
  EXPECT_NE(larger->DefaultCircleSprites, sprites->DefaultCircleSprites) << "another size";
}

TEST_F(SpriteContainerTest, EveryPartOfAPieceCastsAShadowAndTheShapeInsideIsFilled) {
  pooling->CreatePool({Template(ObjectShape::Square, 3, 2, ObjectType::Default, ObstacleType::None,
                                ObjectShape::Circle),
                       Template(ObjectShape::Circle, 3, 2, ObjectType::Egg),
                       Template(ObjectShape::Triangle, 4, 2, ObjectType::Candy)});
  // Each template has two layers and one part inside, a circle, an egg or a candy, hence three
  // renderers per piece.
  for (int index = 0; index < 3; ++index) {
    ExplodableMultiObjectHandler* piece = Spawn(index, {0, 2}, {ColorType::Red, ColorType::Blue});
    std::vector<engine::SpriteRenderer*> looks;
    for (auto* part : piece->gameObject()->GetComponentsInChildren<PhysicsRelatedObjectHandler>()) {
      looks.push_back(part->SpriteRenderer());
    }
    ASSERT_EQ(looks.size(), 3u) << "two layers and the part inside, piece " << index;
    for (engine::SpriteRenderer* look : looks) {
      ASSERT_TRUE(look && look->sprite && look->shadow) << index;
      EXPECT_GT(look->shadow->size().x, look->sprite->size().x) << "reaches past the part";
      EXPECT_EQ(look->shadowOffset, art::kShadowOffset);
    }
  }
  // The small circle inside the first piece is a disc, not a ring.
  InsideDefaultObjectHandler* inside = nullptr;
  for (ExplodableMultiObjectHandler* piece : pooling->GetPoolByIndex(0)->Pool) {
    if ((inside = piece->GetComponentInChildren<InsideDefaultObjectHandler>(true))) break;
  }
  ASSERT_TRUE(inside);
  // Colouring the part gives it the sprite that is read next.
  inside->SetColor(ColorType::Green);
  const engine::Sprite& disc = *inside->SpriteRenderer()->sprite;
  const engine::PixelRect r = disc.rect();
  // The sprite's rectangle is placed within its image, so its offset is added to reach the middle.
  // A ring would be see-through there, while a disc is opaque with alpha 255.
  EXPECT_EQ(disc.image().bitmap().At(r.x + r.width / 2, r.y + r.height / 2).a, 255);
}

}  // namespace
}  // namespace game::pieces_test
