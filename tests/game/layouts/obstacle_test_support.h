#pragma once

// The piece world with a layout root and the obstacles' templates: obstacles are placed as a
// level places them, under the root's "2DObstacles".

#include "engine/physics/box_collider_2d.h"
#include "game/core/obstacle_geometry.h"
#include "game/layouts/obstacle_layout.h"
#include "game/pieces/fixed_obstacle_handler.h"
#include "game/pieces/level_editor_handler.h"
#include "game/scenes/obstacle_templates_builder.h"
#include "tests/game/pieces/piece_test_support.h"

#include <vector>

namespace game::pieces_test {

class ObstacleTest : public PieceTest {
 protected:
  static constexpr int kOneRing = 0;  // a single big circle ring, 1.1 across

  void SetUp() override {
    PieceTest::SetUp();
    pooling->CreatePool({Template(ObjectShape::Circle, 3, 1)});
    templates = scene::BuildObstacleTemplates(root, 64, {});
  }

  /// An obstacle of `kind` standing on the floor at x (or at `y`, its middle), as the layout
  /// places it.
  static LayoutObstacle At(ObjectType kind, float x, float y = -1) {
    LayoutObstacle o;
    o.objectType = kind;
    o.position = {x, y >= 0 ? y : ObstacleSize(kind).y / 2};
    return o;
  }

  /// Places `obstacles` in a new layout (the last one goes), lets the layout hand them to the
  /// spawner and returns their handlers.
  std::vector<FixedObstacleHandler*> Place(const std::vector<LayoutObstacle>& obstacles) {
    if (layout) GameObject::Destroy(layout);
    layout = GameObject::Create("LevelObstacles");
    layout->AddComponent<LevelEditorHandler>();
    PlaceLayoutObstacles(*layout, obstacles, templates);
    driver.RunFrames(1);
    std::vector<FixedObstacleHandler*> placed;
    for (ObjectHandler* part : slots->LevelEditorObstacles)
      placed.push_back(dynamic_cast<FixedObstacleHandler*>(part));
    return placed;
  }

  ObstacleTemplates templates;
  GameObject* layout = nullptr;
};

}  // namespace game::pieces_test
