#include "game/scenes/obstacle_templates_builder.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/art/obstacle_art.h"
#include "game/art/piece_art.h"
#include "game/core/obstacle_geometry.h"
#include "game/pieces/ice_object_handler.h"
#include "game/pieces/part_looks.h"
#include "game/pieces/rock_object_handler.h"
#include "game/pieces/wood_obstacle_handler.h"
#include "game/scenes/scene_look.h"

#include <cmath>
#include <string>

namespace game::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The box is drawn larger than its handler's own units, so that its default trigger area of
// half a unit reaches just past its planks.
constexpr float kBoxScale = 1.6f;
// Behind the pieces (order 0): the path under everything on the board, the rod under its
// obstacle; the bolt over it.
constexpr int kPathOrder = -30;
constexpr int kRodOrder = -1;
constexpr int kBoltOrder = 1;
constexpr float kRodWidth = 0.09f;
constexpr float kBoltSize = 0.2f;
constexpr Color kPathTint = Color::Rgba8(255, 255, 255, 70);
// Goal pictures as the goal bar bakes its others.
constexpr int kGoalPixels = 128;
constexpr float kGoalPixelsPerUnit = 100;

int Pixels(float units, int pixels) {
  return std::max(1, static_cast<int>(std::lround(units * pixels)));
}

/// The size of LookOf(kind, pixels): the obstacle's box (the crate's square on its width).
engine::PixelSize LookSize(ObjectType kind, int pixels) {
  const Vector2 size = ObstacleSize(kind);
  const int w = Pixels(size.x, pixels);
  return {w, kind == ObjectType::Box ? w : Pixels(size.y, pixels)};
}

engine::Bitmap LookOf(ObjectType kind, int pixels) {
  const engine::PixelSize size = LookSize(kind, pixels);
  switch (kind) {
    case ObjectType::Rock:
      return art::Rock(size.width, size.height);
    case ObjectType::Box:
      return art::Crate(size.width);
    default:
      return art::IceBlock(size.width, size.height);
  }
}

// A rounded stone of `size`: an octagon with its corners cut where the picture rounds them.
std::vector<Vector2> RockOutline(Vector2 size) {
  const float hx = size.x / 2, hy = size.y / 2, cut = 0.3f * std::min(size.x, size.y);
  return {{hx, -hy + cut}, {hx, hy - cut},   {hx - cut, hy},   {-hx + cut, hy},
          {-hx, hy - cut}, {-hx, -hy + cut}, {-hx + cut, -hy}, {hx - cut, -hy}};
}

template <class Handler>
GameObject* BuildObstacle(GameObject* holder, ObjectType kind, float scale, int pixels) {
  const std::string name(ToString(kind));
  GameObject* root = GameObject::Create(name, holder);
  root->SetActive(false);  // its copies wake once placed
  root->transform().SetLocalScale({scale, scale, 1});
  root->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  const Vector2 size = ObstacleSize(kind) * (1 / scale);  // in the obstacle's own units
  if (kind == ObjectType::Rock) {
    root->AddComponent<engine::PolygonCollider2D>()->SetPath(0, RockOutline(size));
  } else {
    root->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  }
  const std::string key = "obstacle." + name + "." + std::to_string(pixels);
  const PartLook look = PartLookOf(
      key, LookSize(kind, pixels), [kind, pixels] { return LookOf(kind, pixels); }, pixels);
  AddPartSprite(root, "Look", look.look, size, look.shadow);
  GameObject* areaObject = GameObject::Create("Trigger Area", root);
  auto* area = areaObject->AddComponent<engine::BoxCollider2D>();
  area->SetIsTrigger(true);
  auto* handler = root->AddComponent<Handler>();
  handler->_triggerArea = area;
  return root;
}

GameObject* BuildPicture(GameObject* holder, const char* name,
                         std::shared_ptr<engine::Sprite> sprite, Vector2 size, int order,
                         Color tint = Color::White()) {
  GameObject* object = GameObject::Create(name, holder);
  object->SetActive(false);
  engine::SpriteRenderer* renderer = AddPartSprite(object, "Look", std::move(sprite), size);
  renderer->sortingOrder = order;
  renderer->color = tint;
  return object;
}

}  // namespace

ObstacleTemplates BuildObstacleTemplates(GameObject* parent, int pixels,
                                         const std::vector<engine::Collider2D*>& walls) {
  GameObject* holder = GameObject::Create("Obstacle Templates", parent);
  holder->SetActive(false);
  ObstacleTemplates t;
  t.ice = BuildObstacle<IceObjectHandler>(holder, ObjectType::Ice, 1, pixels);
  t.rock = BuildObstacle<RockObjectHandler>(holder, ObjectType::Rock, 1, pixels);
  t.box = BuildObstacle<WoodObstacleHandler>(holder, ObjectType::Box, kBoxScale, pixels);
  t.boxScale = kBoxScale;
  const auto ppu = static_cast<float>(pixels);
  t.rod = BuildPicture(
      holder, "Rod",
      engine::SpriteLibrary::Get(
          "obstacle.rod." + std::to_string(pixels), {Pixels(kRodWidth, pixels), pixels},
          [pixels] { return art::Rod(Pixels(kRodWidth, pixels), pixels); }, ppu),
      {kRodWidth, 1}, kRodOrder);
  t.pivot = BuildPicture(holder, "Pivot",
                         engine::SpriteLibrary::Get(
                             "obstacle.pivot." + std::to_string(pixels),
                             {Pixels(kBoltSize, pixels), Pixels(kBoltSize, pixels)},
                             [pixels] { return art::PivotBolt(Pixels(kBoltSize, pixels)); }, ppu),
                         {kBoltSize, kBoltSize}, kBoltOrder);
  // Drawn large: it is stretched to the circle's size.
  t.path = BuildPicture(holder, "Circle Path",
                        engine::SpriteLibrary::Get(
                            "obstacle.path", {512, 512}, [] { return art::CirclePath(512); }, 512),
                        {1, 1}, kPathOrder, kPathTint);
  for (engine::Collider2D* wall : walls) t.walls.emplace_back(wall);
  return t;
}

std::shared_ptr<engine::Sprite> ObstacleGoalSprite(ObjectType kind) {
  return Cached("scene.goal.obstacle." + std::string(ToString(kind)), kGoalPixelsPerUnit,
                {kGoalPixels, kGoalPixels}, [kind] {
                  // The body at its own proportions, its longer side filling most of the icon.
                  const Vector2 size = ObstacleSize(kind);
                  const int pixels =
                      static_cast<int>(kGoalPixels * 0.9f / std::max(size.x, size.y));
                  return art::OnSquare(LookOf(kind, pixels), kGoalPixels);
                });
}

}  // namespace game::scene
