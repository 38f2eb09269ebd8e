/*
 * Sets up the objects carried inside a piece: each Init runs the physics base first and then fixes
 * the kind, and a collision does no more than end the initial drop. The coloured shape also picks
 * its sprite, from its colour and its name.
 */
#include "game/pieces/inside_object_handler.h"

#include "engine/physics/collision_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/pieces/editor_sprite_container.h"

namespace game {

void InsideObjectHandler::OnCollisionEnter2D(const engine::Collision2D& collision) {
  EndInitialDrop(collision.collider);
}

void InsideDefaultObjectHandler::Init() {
  PhysicsRelatedObjectHandler::Init();
  _objectType = ::game::ObjectType::Default;
}

void InsideDefaultObjectHandler::SetColor(ColorType colorType) {
  _colorType = colorType;
  const std::string& n = name();
  // The tests are not exclusive and the last match wins: a name holding both "Circle" and "Square"
  // gives Square. A name with none of the three words keeps the earlier shape.
  if (n.find("Circle") != std::string::npos) _objectShape = ::game::ObjectShape::Circle;
  if (n.find("Square") != std::string::npos) _objectShape = ::game::ObjectShape::Square;
  if (n.find("Triangle") != std::string::npos) _objectShape = ::game::ObjectShape::Triangle;
  engine::SpriteRenderer* renderer = _spriteRenderer.get();
  const EditorSpriteContainer* sprites = _spriteContainer.get();
  if (renderer && sprites) renderer->sprite = sprites->GetDefaultSprite(colorType, _objectShape);
}

void InsideDefaultObjectHandler::SetColor(ColorType colorType,
                                          std::shared_ptr<engine::Sprite> sprite) {
  // Takes the sprite as given and leaves the shape unchanged. The renderer is looked up afresh, so
  // Init need not have run.
  _colorType = colorType;
  if (auto* renderer = GetComponentInChildren<engine::SpriteRenderer>(true)) {
    renderer->sprite = std::move(sprite);
  }
}

void EggObjectHandler::Init() {
  PhysicsRelatedObjectHandler::Init();
  _objectType = ::game::ObjectType::Egg;
}

void CandyObjectHandler::Init() {
  PhysicsRelatedObjectHandler::Init();
  _objectType = ::game::ObjectType::Candy;
}

}  // namespace game
