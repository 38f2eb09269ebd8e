/*
 * Keeps ready-made pieces and planes for reuse. CreatePool makes one container and one pool for
 * each prefab record and fills it with inactive pieces; GetMultiObjectHandler takes a piece out
 * and BackToPool resets it and puts it in again. A piece finds its way home through the container
 * recorded when it was built. Planes work differently: they stay in their list, and their active
 * flag tells whether one is in use.
 */
#include "game/pieces/object_pooling.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/boosters/plane_controller.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/object_prefab_container.h"
#include "game/pieces/wood_object_handler.h"

#include <algorithm>
#include <string>

namespace game {

void ObjectPooling::Awake() { instance = this; }

void ObjectPooling::OnDestroy() {
  // Clears the pointer only if it is still this object's, so a successor that has already woken
  // stays registered.
  if (instance == this) instance = nullptr;
}

// Returns the piece active, or null without a prefab or builder. The pool's callers switch it off
// themselves.
ExplodableMultiObjectHandler* ObjectPooling::BuildPiece(const PrefabsData& prefabsData,
                                                        engine::GameObject* parent) {
  const ExplodableMultiObjectHandler* prefab = MultiObjectHandlerPrefab.get();
  ::game::ObjectPrefabContainer* builder = ObjectPrefabContainer.get();
  if (!prefab || !builder) return nullptr;
  engine::GameObject* copy = engine::GameObject::Instantiate(*prefab->gameObject(), parent);
  copy->SetActive(true);
  auto* piece = copy->GetComponent<ExplodableMultiObjectHandler>();
  piece->_poolContainer = parent;
  builder->GenerateBase(prefabsData, piece);
  return piece;
}

void ObjectPooling::CreatePool(const std::vector<PrefabsData>& prefabs) {
  for (const PrefabsData& record : prefabs) {
    const std::string name = std::to_string(record.LayerCount) + "Layer_" +
                             std::string(ToString(record.ObjectShape)) + "_Inside" +
                             std::string(ToString(record.InsideObjectType)) + "_" +
                             std::string(ToString(record.ObstacleType));
    PoolMultiObjectHandler pool;
    pool.PrefabsData = record;
    pool.PoolCount = kPoolCount;
    pool.Container = engine::GameObject::Create(name, gameObject());
    ListOfPool.push_back(pool);
    // Fills the stored element, not the local `pool`, which was copied into the list and is
    // dropped at the end of the pass.
    FillPool(ListOfPool.back());
  }
}

void ObjectPooling::FillPool(PoolMultiObjectHandler& pool) {
  for (int i = 0; i < pool.PoolCount; ++i) {
    ExplodableMultiObjectHandler* piece = BuildPiece(pool.PrefabsData, pool.Container);
    // A failed build ends the filling and leaves the pool short, without null entries.
    if (!piece) return;
    piece->gameObject()->SetActive(false);
    pool.Pool.push_back(piece);
  }
}

PoolMultiObjectHandler* ObjectPooling::GetPoolByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(ListOfPool.size())) return nullptr;
  // Points into the list itself, so use it before pools are added or dropped.
  return &ListOfPool[static_cast<size_t>(index)];
}

ExplodableMultiObjectHandler* ObjectPooling::GetMultiObjectHandler(int index) {
  PoolMultiObjectHandler* pool = GetPoolByIndex(index);
  if (!pool) return nullptr;
  if (pool->Pool.empty()) {
    // A dry pool builds one more piece, as filling does, so the spawner always gets one.
    ExplodableMultiObjectHandler* piece = BuildPiece(pool->PrefabsData, pool->Container);
    if (piece) piece->gameObject()->SetActive(false);
    return piece;
  }
  // The piece returned last goes out first. It is still inactive and under its container;
  // switching it on is the caller's part.
  ExplodableMultiObjectHandler* piece = pool->Pool.back();
  pool->Pool.pop_back();
  return piece;
}

void ObjectPooling::BackToPool(ExplodableMultiObjectHandler* piece) {
  if (!piece) return;
  // A piece can come back while it still grows in at the spawn point; it rests at its pool size.
  engine::Tweens::Kill(&piece->transform());
  piece->gameObject()->SetActive(false);
  piece->transform().SetPosition({0, 0, 0});
  piece->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  // Found by its container, not by `prefabIndex`: dropping pools moves the ones behind them.
  const auto home = std::find_if(ListOfPool.begin(), ListOfPool.end(), [piece](const auto& p) {
    // A piece with no container matches no pool, even one whose own container is null.
    return piece->_poolContainer && p.Container == piece->_poolContainer;
  });
  // A piece built outside the pools, or whose pool was dropped, ends here: switched off and
  // shrunk, but with its parts not reset.
  if (home == ListOfPool.end()) return;
  PoolMultiObjectHandler* pool = &*home;
  // A second return of the same piece must not list it twice, or two later requests would get the
  // same piece.
  if (std::find(pool->Pool.begin(), pool->Pool.end(), piece) != pool->Pool.end()) return;
  // Each reset switches the part on again, but nothing shows while the piece's root is inactive.
  for (ObjectHandler* part : piece->_objectHandlers) part->ResetObject();
  DefaultObjectHandler* outer = piece->GetOuterMostDefaultObjectHandler();
  for (WoodObjectHandler* plate : piece->_obstacleHandlers) {
    if (outer) {
      const auto& onLayer = outer->GetObstacles();
      // Puts back plates that the outer layer no longer lists, without listing the others twice.
      if (std::find(onLayer.begin(), onLayer.end(), plate) == onLayer.end()) {
        outer->AddObstacle(plate);
      }
    }
    plate->ResetObject();
  }
  piece->gameObject()->SetParent(pool->Container, true);
  pool->Pool.push_back(piece);
}

ExplodableMultiObjectHandler* ObjectPooling::GenerateMultiObject(const PrefabsData& prefabsData) {
  // With a null parent the piece has no pool container, so BackToPool will not store it.
  return BuildPiece(prefabsData, nullptr);
}

int ObjectPooling::GetOuterMostLayerOrderWithIndex(int index) {
  PoolMultiObjectHandler* pool = GetPoolByIndex(index);
  return pool ? pool->PrefabsData.OuterMostLayerOrder : 0;
}

void ObjectPooling::RemovePool(ObjectType objectType) {
  const bool plainLeft = std::any_of(ListOfPool.begin(), ListOfPool.end(), [](const auto& p) {
    return p.PrefabsData.InsideObjectType == ObjectType::None ||
           p.PrefabsData.InsideObjectType == ObjectType::Default;
  });
  // Without a pool whose inside is None or Default nothing is dropped: with only Egg and Candy
  // pools, removing Egg does nothing, so the spawner keeps its choice.
  if (!plainLeft) return;
  // Later pools move down: with Egg, None, Candy, dropping Egg moves None from index 1 to 0, so
  // indexes held from before no longer fit.
  std::erase_if(ListOfPool, [objectType](const auto& p) {
    return p.PrefabsData.InsideObjectType == objectType;
  });
}

void ObjectPooling::CreatePlanePool() {
  const PlaneController* prefab = _planeControllerPrefab.get();
  const engine::Transform* spawn = _planeSpawnPoint.get();
  if (!prefab || !spawn) return;
  engine::GameObject* container = engine::GameObject::Create("Plane_Container", gameObject());
  for (int i = 0; i < _explodablePlaneCount; ++i) {
    engine::GameObject* copy = engine::GameObject::Instantiate(*prefab->gameObject(), container);
    copy->transform().SetPosition(spawn->position());
    copy->transform().SetRotation(prefab->transform().rotation());
    copy->SetActive(false);
    _planeControllerPool.push_back(copy->GetComponent<PlaneController>());
  }
}

PlaneController* ObjectPooling::GetPlaneFromPool() {
  for (PlaneController* plane : _planeControllerPool) {
    if (plane->gameObject()->activeSelf()) continue;
    // Switched on before it is handed out, so the next call passes over it. When every plane is in
    // use the result is null; unlike pieces, no extra one is built.
    plane->gameObject()->SetActive(true);
    return plane;
  }
  return nullptr;
}

void ObjectPooling::BackPlaneToPool(PlaneController* plane) {
  if (!plane) return;
  plane->ResetObject();
  if (const engine::Transform* spawn = _planeSpawnPoint.get()) {
    plane->transform().SetPosition(spawn->position());
  }
  if (const PlaneController* prefab = _planeControllerPrefab.get()) {
    plane->transform().SetRotation(prefab->transform().rotation());
  }
  // This alone makes the plane available again, as it never left the list. It comes last, after
  // the reset and the move back to the spawn point.
  plane->gameObject()->SetActive(false);
}

}  // namespace game
