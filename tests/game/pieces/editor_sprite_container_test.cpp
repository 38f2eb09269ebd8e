#include "game/pieces/editor_sprite_container.h"

#include "engine/render/sprite.h"
#include "tests/game/pieces/piece_test_support.h"

namespace game::pieces_test {
namespace {

using SpriteContainerTest = PieceTest;

TEST_F(SpriteContainerTest, LookupsPickTheListOfTheShapeAndTheColourEntry) {
  const EditorSpriteContainer& s = *sprites;
  ASSERT_EQ(s.DefaultCircleSprites.size(), 9u) << "one entry per colour, None first";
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
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << i;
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

}  // namespace
}  // namespace game::pieces_test
