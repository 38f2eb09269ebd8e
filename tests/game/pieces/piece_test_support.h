#pragma once

// A headless level for the piece tests: the shipped part templates, the pools, a floor, and the
// play-loop components the pieces call.

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/content_catalog.h"
#include "game/core/grid_manager.h"
#include "game/core/level_controller.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/editor_sprite_container.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/inside_object_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/pieces/object_prefab_container.h"
#include "game/pieces/piece_factory.h"
#include "game/pieces/wood_object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/interaction_controller.h"
#include "game/play/ui_controller.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace game::pieces_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

/// What a goal icon shows the spawner and colour assignment.
struct Icon {
  ColorType color = ColorType::None;
  ObjectType type = ObjectType::None;
  int left = 0;     ///< still to collect
  int chance = 30;  ///< percent; chained goals only
};

/// Goal icons on new objects under `parent`, in order.
inline std::vector<GoalImageHandler*> MakeIcons(GameObject* parent,
                                                std::initializer_list<Icon> icons) {
  std::vector<GoalImageHandler*> made;
  for (const Icon& icon : icons) {
    auto* handler = GameObject::Create("GoalIcon", parent)->AddComponent<GoalImageHandler>();
    handler->colorType = icon.color;
    handler->ObjectType = icon.type;
    handler->currentValue = icon.left;
    handler->_chainGoalPossibility = icon.chance;
    made.push_back(handler);
  }
  return made;
}

inline const ContentCatalog& Content() {
  static ContentCatalog catalog = [] {
    ContentCatalog c;
    std::filesystem::path dir;
    std::string error;
    std::vector<std::string> errors;
    EXPECT_TRUE(ContentCatalog::DefaultDir(dir, error)) << error;
    EXPECT_TRUE(c.Load(dir, errors)) << (errors.empty() ? "" : errors.front());
    return c;
  }();
  return catalog;
}

inline PrefabsData Template(ObjectShape shape, int outerOrder, int layers,
                            ObjectType inside = ObjectType::None,
                            ObstacleType plates = ObstacleType::None,
                            ObjectShape insideShape = ObjectShape::None) {
  PrefabsData data;
  data.ObjectShape = shape;
  data.OuterMostLayerOrder = outerOrder;
  data.LayerCount = layers;
  data.InsideObjectType = inside;
  data.InsideObjectShape = insideShape;
  data.ObstacleType = plates;
  data.Possibility = 1;
  return data;
}

/// The level scene: sprites, builder, pools (filled with `templates`) and a floor at y = 0.
class PieceTest : public test::EngineTest {
 protected:
  void SetUp() override {
    pooling = BuildPieceFactory(nullptr, Content().pieces(), Content().theme().circleColor, 64);
    root = pooling->gameObject();
    sprites = root->GetComponent<EditorSpriteContainer>();
    builder = pooling->ObjectPrefabContainer.get();
    GameObject* floor = GameObject::Create("Floor");
    floor->SetTag("Ground");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({20, 1});
    GameObject* managers = GameObject::Create("Managers");
    slots = managers->AddComponent<CircleSlotManager>();
    grid = managers->AddComponent<GridManager>();
    play = GameObject::Create("PlayLoop");
    levelState = play->AddComponent<LevelController>();
    levelState->currentGameState = GameStates::Start;
    ui = play->AddComponent<UIController>();
    input = play->AddComponent<InteractionController>();
  }

  /// The line above which a continue clears layers, at world height `y`.
  void SetExplosionMarker(float y) {
    GameObject* marker = GameObject::Create("ExplosionMarker");
    marker->transform().SetLocalPosition({0, y, 0});
    grid->ExplosionTransform = &marker->transform();
  }

  /// Takes a piece of template `index` from its pool, colours its layers (outermost first) and
  /// holds it at `position` as the spawner does.
  ExplodableMultiObjectHandler* Spawn(int index, Vector2 position, std::vector<ColorType> colors) {
    ExplodableMultiObjectHandler* piece = pooling->GetMultiObjectHandler(index);
    piece->prefabIndex = index;
    piece->gameObject()->SetParent(nullptr, true);
    piece->transform().SetPosition({position.x, position.y, 0});
    piece->transform().SetLocalScale({1, 1, 1});
    const auto& layers = piece->GetAllHandlers();
    for (size_t i = 0; i < layers.size() && i < colors.size(); ++i) layers[i]->SetColor(colors[i]);
    if (!layers.empty()) {
      for (WoodObjectHandler* plate : piece->GetAllObstacleHandlers()) {
        plate->SetColor(layers.front()->GetColor());
      }
    }
    piece->EnableCollidersTrigger();
    piece->gameObject()->SetActive(true);
    return piece;
  }

  /// Spawns and releases at once.
  ExplodableMultiObjectHandler* Drop(int index, Vector2 position, std::vector<ColorType> colors) {
    ExplodableMultiObjectHandler* piece = Spawn(index, position, std::move(colors));
    piece->OnMouseButtonUp();
    return piece;
  }

  void StepSeconds(double seconds) { driver.RunSeconds(seconds); }

  GameObject* root = nullptr;
  EditorSpriteContainer* sprites = nullptr;
  ObjectPrefabContainer* builder = nullptr;
  ObjectPooling* pooling = nullptr;
  CircleSlotManager* slots = nullptr;
  GridManager* grid = nullptr;
  /// The level state, goals HUD and input components, on one object.
  GameObject* play = nullptr;
  LevelController* levelState = nullptr;
  UIController* ui = nullptr;
  InteractionController* input = nullptr;
};

}  // namespace game::pieces_test
