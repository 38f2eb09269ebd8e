#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/wire.h"
#include "game/core/vocabulary.h"
#include "game/pieces/colour_choice.h"
#include "game/play/spawn_plan.h"

#include <vector>

namespace engine {
class HingeJoint2D;
}

namespace game {

class DefaultObjectHandler;
class ObjectHandler;
class PhysicsRelatedObjectHandler;
class WoodObjectHandler;

/// The droppable piece: the root of a stack of layers, an optional inside object and plates.
class ExplodableMultiObjectHandler final : public engine::Component {
 public:
  /// Appends unless already present.
  void AddObjectHandler(ObjectHandler* part);
  void AddObjectHandlerWithoutInside(DefaultObjectHandler* layer);
  /// Appends unless already present.
  void AddObstacleHandler(WoodObjectHandler* plate);

  const std::vector<WoodObjectHandler*>& GetAllObstacleHandlers() const {
    return _obstacleHandlers;
  }
  /// Every part, in build order (not only inside objects).
  const std::vector<ObjectHandler*>& GetAllInsideHandlers() const { return _objectHandlers; }
  /// The layers, outermost first.
  const std::vector<DefaultObjectHandler*>& GetAllHandlers() const {
    return _objectHandlersWithoutInside;
  }
  /// Layers neither burst nor reset.
  std::vector<DefaultObjectHandler*> GetAllActiveDefaultHandlers() const;
  std::vector<PhysicsRelatedObjectHandler*> GetAllPhysicsRelatedHandlers() const;
  /// Parts whose object is active.
  std::vector<ObjectHandler*> GetAllActiveInsideHandlers() const;
  /// The first part, or null for an empty piece.
  ObjectHandler* GetOuterMostObjectHandler() const;
  /// The first part when it is a layer, else null; cached.
  DefaultObjectHandler* GetOuterMostDefaultObjectHandler();
  /// The piece's current top layer, or null.
  DefaultObjectHandler* GetActiveOuterMostDefaultObjectHandler() const;

  /// The held piece: every physics part's collider becomes a trigger.
  void EnableCollidersTrigger();
  /// The release: every physics part goes dynamic, the parts are held together, and the piece
  /// joins the active pieces.
  void OnMouseButtonUp();
  /// Keeps the parts of the piece from touching each other and pins each inside the part around
  /// it (its position and turn), so a piece moves as one and costs the physics one body's
  /// contacts; the parts inside have their colliders off until the part around them bursts.
  /// Built at the first release, switched on again at every later one.
  void HoldPartsTogether();
  /// A bursting part stops holding the part inside it, which now carries the rest.
  void LetGoOf(const PhysicsRelatedObjectHandler& part);
  /// The part held by `joint` is inside another part: its collider is off until that one bursts.
  static void Enclose(engine::HingeJoint2D& joint);
  /// The first physics part not yet burst gets mass 1.
  void ChangeObjectMasses();
  /// Cancels vertical motion and pushes every part up by the same velocity change.
  void AddForceToObjects();
  /// When no part is active any more, the piece leaves play and returns to its pool.
  void CheckDisableChildren();
  /// Level end: every active layer is removed in place.
  void DestroyOnFinish();
  /// A continue: once the top layer is above the explosion marker, every active layer goes and
  /// the template gets its spawn back.
  void CheckExplodeToContinue();
  /// Colour-assignment order: the higher part first.
  static int SortSinglesFromTop(const ObjectHandler* x, const ObjectHandler* y);

  /// Colours every colourable part, outermost first, from `colorValueDictionary` (taking the
  /// colours out of it), the goals and the board, and gives the plates the outermost colour.
  /// Called when the spawner places a pooled piece, before it goes active.
  void SetCircleColors(ColorValueDictionary& colorValueDictionary);
  /// Authored colours, one a layer from the outermost; one more colours a coloured inside
  /// shape. The plates take the outermost colour, which is then set again so that the layer's
  /// look accounts for its plates.
  void SetLayerColors(const std::vector<ColorType>& colors);
  /// The colour choice when the budget is used up: by goals and the colour mix; `index` is the
  /// part's position (0: outermost). `ColorType::None` when nothing can be weighed.
  ColorType GetRandomColorTypeWithWeight(int index);

  bool IsReverse() const { return _isReverse; }
  void SetIsReverse(bool value) { _isReverse = value; }

  void OnEnable() override;

  int prefabIndex = -1;
  int OuterMostLayerOrder = 0;

 private:
  friend class ObjectPooling;

  /// The container of the pool the piece was built for; the piece goes back there, whatever
  /// position that pool has by then. Null for a piece outside every pool.
  engine::Ref<engine::GameObject> _poolContainer;

  /// The spawner's record of outermost colours; all zero without a spawner.
  static OuterColourRuns SpawnerRuns();
  /// What the colour choice reads of the level, the goals, the help and the board.
  ColourChoiceInputs ColourInputs() const;
  std::vector<ExplodableMultiObjectHandler*> GetActiveMultiObjectHandlers() const;
  std::vector<DefaultObjectHandler*> GetSortedOuterMostDefaultObjectHandlers(
      const std::vector<ExplodableMultiObjectHandler*>& pieces) const;
  friend class ObjectPrefabContainer;

  engine::WireList<ObjectHandler> _objectHandlers{this, "_objectHandlers"};
  engine::WireList<DefaultObjectHandler> _objectHandlersWithoutInside{
      this, "_objectHandlersWithoutInside"};
  engine::WireList<WoodObjectHandler> _obstacleHandlers{this, "_obstacleHandlers"};
  engine::Optional<DefaultObjectHandler> _outerMostObjectHandler{this, "_outerMostObjectHandler"};
  bool _isReverse = false;
  bool _partsHeldTogether = false;
  engine::WireList<engine::HingeJoint2D> _partJoints{this, "_partJoints"};
};

}  // namespace game
