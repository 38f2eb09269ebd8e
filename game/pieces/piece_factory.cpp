/*
 * Assembles what a level needs to make pieces, in order of dependency: the baked sprites first,
 * then the part templates built from them, then the pool, which is handed the template builder and
 * an empty piece as its prefab.
 */
#include "game/pieces/piece_factory.h"

#include "engine/scene/game_object.h"
#include "game/core/piece_templates.h"
#include "game/pieces/editor_sprite_container.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/pieces/object_prefab_container.h"

namespace game {

ObjectPooling* BuildPieceFactory(engine::GameObject* parent, const PieceTemplates& pieces,
                                 const std::vector<engine::Color>& colors, int pixels) {
  engine::GameObject* factory = engine::GameObject::Create("Pieces", parent);
  auto* sprites = factory->AddComponent<EditorSpriteContainer>();
  sprites->Bake(colors, pixels);
  // The shapes carried inside are small: filled, at half the pixels.
  auto* cores =
      engine::GameObject::Create("Core Sprites", factory)->AddComponent<EditorSpriteContainer>();
  cores->Bake(colors, pixels / 2, 0);
  auto* builder = factory->AddComponent<ObjectPrefabContainer>();
  builder->BuildTemplates(pieces, sprites, cores);
  engine::GameObject* holder = engine::GameObject::Create("Piece Root Template", factory);
  // Switched off before the piece template is created under it, so the template is at no moment
  // active in the scene.
  holder->SetActive(false);
  auto* pooling = factory->AddComponent<ObjectPooling>();
  pooling->ObjectPrefabContainer = builder;
  pooling->MultiObjectHandlerPrefab =
      engine::GameObject::Create("Piece", holder)->AddComponent<ExplodableMultiObjectHandler>();
  return pooling;
}

}  // namespace game
