/*
 * Gets a piece's inside object going on the first frame and then removes the component. The
 * derived start runs the base one first, so the object is initialised and released before its
 * colour and sprite are set.
 */
#include "game/layouts/editor_inside_object_handler.h"

#include "engine/scene/game_object.h"
#include "game/pieces/editor_sprite_container.h"
#include "game/pieces/inside_object_handler.h"

#include <string>

namespace game {

namespace {

// The first match wins, so a name holding both "Triangle" and "Circle" gives Triangle. Case
// counts, and a name with none of the three gives None.
ObjectShape ShapeNamedIn(const std::string& name) {
  if (name.find("Triangle") != std::string::npos) return ObjectShape::Triangle;
  if (name.find("Square") != std::string::npos) return ObjectShape::Square;
  if (name.find("Circle") != std::string::npos) return ObjectShape::Circle;
  return ObjectShape::None;
}

}  // namespace

void EditorInsideObjectHandler::Start() {
  if (InsideObjectHandler* inside = _objectHandler.get()) {
    inside->Init();
    inside->OnMouseButtonUp();
  }
  engine::GameObject::Destroy(this);
}

void NewEditorInsideDefaultObjectHandler::Start() {
  EditorInsideObjectHandler::Start();
  auto* shape = dynamic_cast<InsideDefaultObjectHandler*>(_objectHandler.get());
  const EditorSpriteContainer* sprites = _editorSpriteContainer.get();
  if (!shape || !sprites) return;
  shape->SetColor(_colorType, sprites->GetDefaultSprite(_colorType, ShapeNamedIn(name())));
}

}  // namespace game
