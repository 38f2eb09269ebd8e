#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/core/level.h"
#include "game/pieces/pool_multi_object_handler.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class ExplodableMultiObjectHandler;
class ObjectPrefabContainer;
class PlaneController;

/// The pools of ready-built pieces, one per template of the level.
class ObjectPooling final : public engine::Component {
 public:
  /// Pieces built per template when a pool is filled.
  static constexpr int kPoolCount = 20;

  /// The live instance, set when the component wakes and cleared when it goes.
  static inline ObjectPooling* instance = nullptr;

  /// One filled pool per record; a record's position is its template index.
  void CreatePool(const std::vector<PrefabsData>& prefabs);
  void FillPool(PoolMultiObjectHandler& pool);
  /// Null for an index without a pool.
  PoolMultiObjectHandler* GetPoolByIndex(int index);
  /// An idle, still inactive piece of template `index`, last in first out; a dry pool builds a
  /// new one. Null for an index without a pool.
  ExplodableMultiObjectHandler* GetMultiObjectHandler(int index);
  /// Resets the piece and puts it back into the pool it was built for (once). A piece of a
  /// dropped pool, or of none, is left inactive at the origin.
  void BackToPool(ExplodableMultiObjectHandler* piece);
  /// A freshly built active piece outside every pool.
  ExplodableMultiObjectHandler* GenerateMultiObject(const PrefabsData& prefabsData);
  int GetOuterMostLayerOrderWithIndex(int index);
  /// Drops the pools of templates carrying `objectType`, unless no plain template would remain.
  void RemovePool(ObjectType objectType);

  /// Builds the plane pool: `_explodablePlaneCount` inactive planes from `_planeControllerPrefab`
  /// at `_planeSpawnPoint`, under a new child "Plane_Container".
  void CreatePlanePool();
  /// The first idle plane, made active; null when every plane flies.
  PlaneController* GetPlaneFromPool();
  /// Grounds the plane and parks it, inactive, at `_planeSpawnPoint` with the template's turn.
  void BackPlaneToPool(PlaneController* plane);
  /// The most planes a wave launches, whatever `_explodablePlaneCount` says.
  int ExplodablePlaneCount() const { return 10; }
  engine::Transform* PlaneSpawnPoint() const { return _planeSpawnPoint.get(); }

  void Awake() override;
  void OnDestroy() override;

  std::vector<PoolMultiObjectHandler> ListOfPool;
  engine::Required<::game::ObjectPrefabContainer> ObjectPrefabContainer{this,
                                                                        "ObjectPrefabContainer"};
  /// The empty piece root every piece starts from.
  engine::Required<ExplodableMultiObjectHandler> MultiObjectHandlerPrefab{
      this, "MultiObjectHandlerPrefab"};

  engine::WireList<PlaneController> _planeControllerPool{this, "_planeControllerPool"};
  /// Planes the pool is made with.
  int _explodablePlaneCount = 10;
  /// An inactive plane to copy.
  engine::Required<PlaneController> _planeControllerPrefab{this, "_planeControllerPrefab"};
  /// Where idle planes wait, off the screen.
  engine::Required<engine::Transform> _planeSpawnPoint{this, "_planeSpawnPoint"};

 private:
  ExplodableMultiObjectHandler* BuildPiece(const PrefabsData& prefabsData,
                                           engine::GameObject* parent);
};

}  // namespace game
