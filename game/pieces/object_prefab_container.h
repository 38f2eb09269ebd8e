#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/core/level.h"
#include "game/core/piece_templates.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class CandyObjectHandler;
class CircleObjectHandler;
class DefaultObjectHandler;
class EditorSpriteContainer;
class EggObjectHandler;
class ExplodableMultiObjectHandler;
class InsideDefaultObjectHandler;
class ObjectHandler;
class SquareObjectHandler;
class TriangleObjectHandler;
class WoodObjectHandler;

/// Builds a piece's parts from a template record by copying the part templates.
class ObjectPrefabContainer final : public engine::Component {
 public:
  /// Makes the part templates from the authored values, under an inactive holder child of this
  /// object, and points the template fields at them: layers show `sprites`, the small shapes
  /// carried inside show `coreSprites`. Call once before building.
  void BuildTemplates(const PieceTemplates& pieces, EditorSpriteContainer* sprites,
                      EditorSpriteContainer* coreSprites);

  /// A copy of the layer template of `shape` and size `order` under `parent`, with the
  /// template's transform; null without such a template.
  DefaultObjectHandler* CopyLayer(ObjectShape shape, int order, engine::GameObject* parent) const;
  /// A copy of the object `prefabsData` carries inside, under `parent`, fitted to the hole of
  /// its innermost layer; null when it carries none.
  ObjectHandler* CopyInside(const PrefabsData& prefabsData, engine::GameObject* parent) const;
  /// A copy of plate `index` (0 or 1; for triangles 0 is the small plate) of a piece of `shape`
  /// under `parent`, with its wood type set; null for a shape without plates.
  WoodObjectHandler* CopyPlate(ObjectShape shape, int index, engine::GameObject* parent) const;

  /// Builds layers, inside object and plates of `prefabsData` into the empty `multiObjectHandler`.
  void GenerateBase(const PrefabsData& prefabsData,
                    ExplodableMultiObjectHandler* multiObjectHandler);
  /// Layers outermost first, each registered with the piece before its Init.
  void GenerateOutsideObjects(const PrefabsData& prefabsData);
  void GenerateInsideObject(const PrefabsData& prefabsData);
  void GenerateObstacleObjects(const PrefabsData& prefabsData);

  std::vector<CircleObjectHandler*> circlePrefabs;
  std::vector<SquareObjectHandler*> squarePrefabs;
  std::vector<TriangleObjectHandler*> trianglePrefabs;
  engine::Required<InsideDefaultObjectHandler> insideCirclePrefab{this, "insideCirclePrefab"};
  engine::Required<InsideDefaultObjectHandler> insideSquarePrefab{this, "insideSquarePrefab"};
  engine::Required<InsideDefaultObjectHandler> insideTrianglePrefab{this, "insideTrianglePrefab"};
  engine::Required<EggObjectHandler> circleEggPrefab{this, "circleEggPrefab"};
  engine::Required<EggObjectHandler> squareEggPrefab{this, "squareEggPrefab"};
  engine::Required<EggObjectHandler> triangleEggPrefab{this, "triangleEggPrefab"};
  engine::Required<CandyObjectHandler> circleCandyPrefab{this, "circleCandyPrefab"};
  engine::Required<CandyObjectHandler> squareCandyPrefab{this, "squareCandyPrefab"};
  engine::Required<CandyObjectHandler> triangleCandyPrefab{this, "triangleCandyPrefab"};
  engine::Required<WoodObjectHandler> circleWoodPrefab{this, "circleWoodPrefab"};
  engine::Required<WoodObjectHandler> squareWoodPrefab{this, "squareWoodPrefab"};
  /// 0 the small plate, 1 the big.
  std::array<engine::Required<WoodObjectHandler>, 2> triangleWoodPrefab{
      {{this, "triangleWoodPrefab[0]"}, {this, "triangleWoodPrefab[1]"}}};
  bool isLevelEditorScene = false;

 private:
  DefaultObjectHandler* LayerPrefab(ObjectShape shape, int order) const;

  ExplodableMultiObjectHandler* _multiObjectHandler = nullptr;
  DefaultObjectHandler* _defaultObjectHandler = nullptr;
  ObjectHandler* _insideObjectHandler = nullptr;
  WoodObjectHandler* _woodObjectHandler = nullptr;
  std::vector<DefaultObjectHandler*> _defaultObjectHandlerList;
};

}  // namespace game
