#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/wire.h"
#include "engine/tween/ease.h"
#include "game/core/level.h"
#include "game/core/vocabulary.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/play/spawn_plan.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class BallBoosterController;
class BombController;
class EventManager;
class GoalImageHandler;
class ObjectHandler;
class RainbowController;

/// The spawner: the level's spawn plan and colour budget, the choice of each next piece, the held
/// piece, the lists of what is on the board and the clearings at a continue and at a win. One
/// live instance, published when it is created. Main thread only.
class CircleSlotManager final : public engine::Component {
 public:
  /// Template index → pieces still planned, in ascending index order.
  using SpawnPlan = PrefabCounts;

  static inline CircleSlotManager* Instance = nullptr;

  /// Upward push per unit mass after a burst, N/kg; 850 once created, whatever was authored.
  float ExplodePushForce = 850;
  std::vector<ExplodableMultiObjectHandler*> activeExplodableMultiObjectHandlers;
  /// Pre-placed pieces of the layout, set by the layout on its first frame.
  std::vector<ExplodableMultiObjectHandler*> LevelEditorExploadables;
  /// Obstacles of the layout, set by the layout on its first frame.
  std::vector<ObjectHandler*> LevelEditorObstacles;
  /// Authored: where a new piece appears, and the parent of placed pieces.
  engine::Required<engine::Transform> SpawnPoint{this, "SpawnPoint"};
  engine::Required<engine::Transform> SpawnContainer{this, "SpawnContainer"};
  ColorValueDictionary colorValueDictionary;
  SpawnPlan prefabIndexSpawnCountDictionary;
  SpawnPlan prefabIndexOuterMostLayerOrderDictionary;
  std::vector<int> eggPrefabIndexList;
  std::vector<int> candyPrefabIndexList;
  std::vector<ExplodableMultiObjectHandler*> tempActives;
  std::vector<ExplodableMultiObjectHandler*> tempLevelActives;
  int SelectedFromRemovedColorsCount = 0;
  int SelectedFromAllColorsCount = 0;
  ColorType LastGivenOuterColor = ColorType::None;
  /// Authored ease of a new piece's grow-in.
  engine::Ease _objectScaleEaseType = engine::Ease::OutBack;
  /// The boosters whose special pieces this spawner sees enter play.
  engine::Optional<RainbowController> _rainbowController{this, "_rainbowController"};
  engine::Optional<BombController> _bombController{this, "_bombController"};

  /// Copies the level's templates; call once at level start, before `CalculateMoveCount`.
  void SetLevelPrefabs(const std::vector<PrefabsData>& levelPrefabsData);
  /// Builds the spawn plan and colour budget of `level` and returns the plan's sum (the base move
  /// count). Once per level, after the layout and the pools exist. `chainedGoals` are the
  /// layout's chained goal icons (null entries are skipped).
  int CalculateMoveCount(const Level& level, const std::vector<GoalImageHandler*>& chainedGoals);
  /// As above with `LevelManager::Instance`'s current level and its layout's chained goal icons;
  /// 0 without a level manager.
  int CalculateMoveCount();
  /// Places the level's first piece (authored or planned); it is held once grown in (0.25 s).
  void SpawnNewCircle(const Level& level);
  /// Chooses the next template and places its piece at the spawn point. Once the plan is used
  /// up, the egg and candy templates that neither the goal bar nor an open chained goal asks for
  /// any more are dropped.
  void SpawnNextCircle();
  /// The cascade's choice of the next template index; takes the piece off the plan where the
  /// rule says so, but leaves the runs to the placing.
  int SelectNextPrefabIndex();
  /// Gives a colour back to the budget while some colour is still budgeted.
  void AddColorToDictionary(ColorType colorType);
  /// Gives a piece back to the plan while some template is still planned.
  void AddPrefabToDictionary(int prefabIndex);

  ExplodableMultiObjectHandler* GetCurrentObjectHandler() const {
    return _currentMultiObjectHandler.get();
  }
  ExplodableMultiObjectHandler* NextObjectHandler() const { return _nextMultiObjectHandler.get(); }
  void SetCurrentCircle(ExplodableMultiObjectHandler* piece);
  void ResetCurrentCircle() { _currentMultiObjectHandler = nullptr; }
  /// After a drop: the next piece 0.33 s later, held 0.25 s after that.
  void SpawnNewCircleWithDelay();
  /// A released piece joins the board once. A colour ball or a bomb ball uses up its booster
  /// then, and the piece it replaced gives its template and colours back to the plan.
  void AddActiveList(ExplodableMultiObjectHandler* piece);
  void RemoveFromActiveList(ExplodableMultiObjectHandler* piece);
  void RemoveFromObstacleList(ObjectHandler* part);
  bool HasAnyExplodableMultiObjectHandler() const;
  bool HasAnyObstacle() const { return !LevelEditorObstacles.empty(); }
  /// The pieces in play, then the layout's, that still have a top layer.
  std::vector<ExplodableMultiObjectHandler*> GetAllActiveMultiObjectsInGame() const;
  /// Level end; on a win the board is cleared piece by piece. Subscribed to the finish event of
  /// `EventManager::instance` from Awake to OnDestroy.
  void FinishLevel(bool isWin);
  /// A continue: stops the red line and clears every piece's layers above the explosion line.
  void ExplodeHalfOfCircles();
  bool IsAllObjectDestroyed() const { return _isAllObjectDestroyed; }

  const std::vector<PrefabsData>& MultiObjectPrefabDatas() const { return _multiObjectPrefabDatas; }
  int SelectedBigObjectCountConsecutively() const { return _selectedBigObjectCountConsecutively; }
  int SelectedSmallObjectCountConsecutively() const {
    return _selectedSmallObjectCountConsecutively;
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  int GetRandomIndexWhenPoolCompleted();
  void RemovePrefabFromPrefabPool(ObjectType objectType);
  void UpdateRuns(int order);
  void UseBallBooster(BallBoosterController* booster);
  void Place(int prefabIndex);
  void Prune();
  /// Where placed pieces go: under SpawnContainer at SpawnPoint (the root and the origin when
  /// unwired).
  engine::GameObject* PieceParent() const;
  engine::Vector3 SpawnPosition() const;

  std::vector<PrefabsData> _multiObjectPrefabDatas;
  engine::Ref<ExplodableMultiObjectHandler> _currentMultiObjectHandler;
  engine::Ref<ExplodableMultiObjectHandler> _nextMultiObjectHandler;
  float _spawnDelay = 0.33f;
  float _point75SecondsDelay = 0.75f;
  float _point25SecondsDelay = 0.25f;
  int _selectedBigObjectCountConsecutively = 0;
  int _selectedSmallObjectCountConsecutively = 0;
  bool _isAllObjectDestroyed = false;
  bool _winClearingStarted = false;
  engine::Subscription _finish;
};

}  // namespace game
