/*
 * Gathers the object handlers found from a piece's root downwards and registers them with the
 * piece, then removes itself.
 */
#include "game/layouts/editor_multi_object_handler.h"

#include "engine/scene/game_object.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/wood_object_handler.h"

namespace game {

void EditorMultiObjectHandler::Awake() {
  if (ExplodableMultiObjectHandler* piece = _multiObjectHandler.get()) {
    for (ObjectHandler* part : piece->gameObject()->GetComponentsInChildren<ObjectHandler>()) {
      if (dynamic_cast<WoodObjectHandler*>(part)) continue;
      piece->AddObjectHandler(part);
      // A layer goes into both of the piece's registers, other parts only into the first.
      if (auto* layer = dynamic_cast<DefaultObjectHandler*>(part)) {
        piece->AddObjectHandlerWithoutInside(layer);
      }
    }
  }
  engine::GameObject::Destroy(this);
}

}  // namespace game
