#include "game/layouts/piece_layout.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/layouts/editor_inside_object_handler.h"
#include "game/layouts/editor_multi_object_handler.h"
#include "game/layouts/new_editor_default_object_handler.h"
#include "game/layouts/placed_piece_hold.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/editor_sprite_container.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/inside_object_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/pieces/object_prefab_container.h"
#include "game/pieces/wood_object_handler.h"

#include <string>

namespace game {

namespace {

using engine::GameObject;

void AddLayerAuthoring(DefaultObjectHandler& layer, ColorType color) {
  GameObject* object = layer.gameObject();
  auto* authoring = object->AddComponent<NewEditorDefaultObjectHandler>();
  authoring->_objectHandler = &layer;
  authoring->_colorType = color;
  // The tables the authoring tool previews the colour with: the piece's own copy of the game's.
  if (const EditorSpriteContainer* sprites = layer._spriteContainer.get()) {
    authoring->_editorSpriteContainer = object->AddComponent<EditorSpriteContainer>(*sprites);
  }
}

void AddInsideAuthoring(ObjectHandler& part, ColorType color) {
  auto* inside = dynamic_cast<InsideObjectHandler*>(&part);
  if (!inside) return;
  if (auto* shape = dynamic_cast<InsideDefaultObjectHandler*>(inside)) {
    auto* authoring = part.gameObject()->AddComponent<NewEditorInsideDefaultObjectHandler>();
    authoring->_objectHandler = inside;
    authoring->_editorSpriteContainer = shape->_spriteContainer.get();
    authoring->_colorType = color;
  } else {
    part.gameObject()->AddComponent<EditorInsideObjectHandler>()->_objectHandler = inside;
  }
}

void ComposePiece(const LayoutPiece& placed, int number, GameObject* root,
                  const ExplodableMultiObjectHandler& emptyPiece,
                  const ObjectPrefabContainer& builder) {
  GameObject* object = GameObject::Instantiate(*emptyPiece.gameObject(), root);
  // Composed while inactive, so that the components of its parts wake together once it is
  // whole, as they do in a layout when it is created.
  object->SetActive(false);
  object->SetName("PlacedPiece_" + std::to_string(number));
  object->transform().SetLocalPosition({placed.position.x, placed.position.y, 0});
  object->transform().SetLocalEulerAngles({0, 0, placed.rotation});
  auto* piece = object->GetComponent<ExplodableMultiObjectHandler>();
  piece->OuterMostLayerOrder = placed.piece.OuterMostLayerOrder;
  object->AddComponent<EditorMultiObjectHandler>()->_multiObjectHandler = piece;

  const PrefabsData& data = placed.piece;
  const auto colorAt = [&](std::size_t i) {
    if (placed.layerColors.empty()) return ColorType::None;
    return i < placed.layerColors.size() ? placed.layerColors[i] : placed.layerColors.back();
  };
  DefaultObjectHandler* outer = nullptr;
  std::size_t layers = 0;
  for (int k = data.OuterMostLayerOrder; k > data.OuterMostLayerOrder - data.LayerCount; --k) {
    DefaultObjectHandler* layer = builder.CopyLayer(data.ObjectShape, k, object);
    if (!layer) continue;
    AddLayerAuthoring(*layer, colorAt(layers++));
    if (!outer) outer = layer;
  }
  if (outer) {
    // The plates lie at the size the pools give them, a share of their layer's width.
    const float width =
        ObjectHandler::SpriteSize(
            outer->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true))
            .x;
    for (int i = 0; i < static_cast<int>(data.ObstacleType); ++i) {
      if (WoodObjectHandler* plate = builder.CopyPlate(data.ObjectShape, i, outer->gameObject())) {
        plate->SetScale(width);
      }
    }
  }
  // An inside shape without a colour of its own takes the innermost layer's.
  if (ObjectHandler* inside = builder.CopyInside(data, object))
    AddInsideAuthoring(*inside, colorAt(layers));
  // Made last, so that its first frame comes after the authoring components' have released the
  // parts.
  object->AddComponent<PlacedPieceHold>()->_multiObjectHandler = piece;
  object->SetActive(true);
}

}  // namespace

void PlaceLayoutPieces(GameObject* root, const LevelLayout& layout, const ObjectPooling* pooling) {
  const ExplodableMultiObjectHandler* emptyPiece =
      pooling ? pooling->MultiObjectHandlerPrefab.get() : nullptr;
  const ObjectPrefabContainer* builder = pooling ? pooling->ObjectPrefabContainer.get() : nullptr;
  if (!emptyPiece || !builder) return;
  for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
    ComposePiece(layout.pieces[i], static_cast<int>(i), root, *emptyPiece, *builder);
  }
}

}  // namespace game
