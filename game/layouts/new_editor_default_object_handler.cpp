/*
 * Turns an authored layer into a working one in two stages. At creation it collects the plates
 * and, for the innermost layer, the inside object; on the first frame it initialises them and
 * attaches them to the layer. The two lists carry the parts from one stage to the other.
 */
#include "game/layouts/new_editor_default_object_handler.h"

#include "engine/scene/game_object.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/editor_sprite_container.h"
#include "game/pieces/inside_object_handler.h"
#include "game/pieces/wood_object_handler.h"

namespace game {

void NewEditorDefaultObjectHandler::Awake() {
  const std::vector<WoodObjectHandler*> plates =
      gameObject()->GetComponentsInChildren<WoodObjectHandler>();
  Obstacles.assign(plates.begin(), plates.end());
  // The inside object is the last child of the piece, right after the innermost layer.
  const engine::GameObject* piece = gameObject()->parent();
  // With the children layer, layer, inside the count is 3, so only the layer at index 1 passes.
  if (piece && piece->childCount() >= 2 &&
      piece->GetChild(piece->childCount() - 2) == gameObject()) {
    const std::vector<InsideObjectHandler*> inside =
        piece->GetComponentsInChildren<InsideObjectHandler>();
    ExplodeTogether.assign(inside.begin(), inside.end());
  }
}

void NewEditorDefaultObjectHandler::Start() {
  if (DefaultObjectHandler* layer = _objectHandler.get()) {
    layer->Init();
    for (WoodObjectHandler* plate : Obstacles) {
      if (!plate) continue;
      plate->Init();
      plate->SetColor(_colorType);
      layer->AddObstacle(plate);
    }
    for (ObjectHandler* part : ExplodeTogether) {
      if (!part) continue;
      part->Init();
      layer->AddExplodeTogetherElement(part);
    }
    layer->SetColor(_colorType);
    // Release comes last, once plates, together-parts and colour are in place.
    layer->OnMouseButtonUp();
  }
  if (_editorSpriteContainer) engine::GameObject::Destroy(_editorSpriteContainer.get());
  engine::GameObject::Destroy(this);
}

}  // namespace game
