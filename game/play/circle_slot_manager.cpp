/*
 * Plans a level's pieces and colours, then hands the pieces to the player one at a time.
 * SetLevelPrefabs comes first, then CalculateMoveCount, which fills the count dictionaries, then
 * SpawnNewCircle for the opening piece; after that each drop runs AfterDrop, which places the next
 * piece and a little later makes it current. Pieces are painted from the colour budget, and a
 * piece replaced by a special ball gives its template and colours back. The lengths of the current
 * big and small runs feed each new choice. The board lists kept here are what the two clearing
 * routines work through.
 */
#include "game/play/circle_slot_manager.h"

#include "engine/core/random.h"
#include "engine/routine/routine.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/boosters/bomb_controller.h"
#include "game/boosters/rainbow_controller.h"
#include "game/core/event_manager.h"
#include "game/core/grid_manager.h"
#include "game/core/level_manager.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/object_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/pieces/special_pieces.h"
#include "game/play/board_clearing.h"
#include "game/play/goal_image_handler.h"
#include "game/play/interaction_controller.h"
#include "game/play/limit_line.h"
#include "game/play/next_piece.h"
#include "game/play/spawn_plan.h"
#include "game/play/ui_controller.h"
#include "game/ui/canvas_controller.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace game {

namespace {

constexpr float kGrowSeconds = 0.25f;
constexpr float kHeldScale = 0.85f;

// A goal asks for its type only while its value is above zero; null icons are skipped.
bool Wanted(const std::vector<GoalImageHandler*>& goals, ObjectType type) {
  return std::any_of(goals.begin(), goals.end(), [type](const GoalImageHandler* g) {
    return g && g->ObjectType == type && g->CurrentValue() > 0;
  });
}

bool ContinuedFromReward() {
  return CanvasController::instance && CanvasController::instance->ContinuedFromReward();
}

engine::Routine AfterDrop(CircleSlotManager* self, float spawnDelay, float growDelay) {
  co_await engine::WaitForSeconds{spawnDelay};
  self->SpawnNextCircle();
  // The piece placed above is still growing in, so it becomes current, and input is enabled, only
  // after this second wait.
  co_await engine::WaitForSeconds{growDelay};
  self->SetCurrentCircle(self->NextObjectHandler());
}

}  // namespace

void CircleSlotManager::Awake() {
  // The hub must exist before this Awake, because the subscription is not tried again later.
  if (EventManager* hub = EventManager::instance) {
    _finish = hub->SubscribeOnFinishLevel([this](bool isWin) { FinishLevel(isWin); });
  }
  Instance = this;
  SelectedFromRemovedColorsCount = 0;
  SelectedFromAllColorsCount = 0;
  ExplodePushForce = 850;
}

void CircleSlotManager::OnDestroy() {
  // The subscribed lambda captures this object, so the subscription has to end before the object
  // goes.
  _finish.Reset();
  // Another spawner may have published itself in the meantime; its entry must stay.
  if (Instance == this) Instance = nullptr;
}

void CircleSlotManager::SetLevelPrefabs(const std::vector<PrefabsData>& levelPrefabsData) {
  // Appends to what is there, so a second call would list the templates twice. A template's
  // position in this list is the prefab index that the plan, the pools and the order dictionary
  // share.
  _multiObjectPrefabDatas.insert(_multiObjectPrefabDatas.end(), levelPrefabsData.begin(),
                                 levelPrefabsData.end());
}

int CircleSlotManager::CalculateMoveCount() {
  if (!LevelManager::Instance) return 0;
  return CalculateMoveCount(LevelManager::Instance->currentLevel,
                            LevelManager::CurrentLevelGoalImageHandlers());
}

int CircleSlotManager::CalculateMoveCount(const Level& level,
                                          const std::vector<GoalImageHandler*>& chainedGoals) {
  ChainedGoalCounts chained;
  for (const GoalImageHandler* icon : chainedGoals) {
    if (icon) chained.Add(icon->ObjectType, icon->CurrentValue());
  }
  // The containers are moved out of the plan one by one below, which leaves moveCount intact for
  // the return.
  LevelSpawnPlan plan = PlanLevelSpawns(level.levelData, chained, _multiObjectPrefabDatas);
  colorValueDictionary = std::move(plan.colorValueDictionary);
  prefabIndexSpawnCountDictionary = std::move(plan.prefabIndexSpawnCountDictionary);
  eggPrefabIndexList = std::move(plan.eggPrefabIndexList);
  candyPrefabIndexList = std::move(plan.candyPrefabIndexList);
  // Only planned indices get an order here. The pool is asked first, and the template's own value
  // serves when there is no pool.
  for (const auto& entry : prefabIndexSpawnCountDictionary) {
    const int index = entry.first;
    prefabIndexOuterMostLayerOrderDictionary[index] =
        ObjectPooling::instance
            ? ObjectPooling::instance->GetOuterMostLayerOrderWithIndex(index)
            : _multiObjectPrefabDatas[static_cast<size_t>(index)].OuterMostLayerOrder;
  }
  return plan.moveCount;
}

void CircleSlotManager::UpdateRuns(int order) {
  CountRuns(order, _selectedBigObjectCountConsecutively, _selectedSmallObjectCountConsecutively);
}

void CircleSlotManager::SpawnNewCircle(const Level& level) {
  engine::GameObject* container = PieceParent();
  const engine::Vector3 at = SpawnPosition();
  ExplodableMultiObjectHandler* piece = nullptr;
  engine::Ease ease = engine::Ease::OutQuad;
  // Without an authored shape the opening piece comes off the plan and is painted from the colour
  // budget. An authored one is built from its own data with its own layer colours, and no planned
  // count is taken for it here.
  if (level.FirstObject.ObjectShape == ObjectShape::None) {
    const std::optional<int> planned = TakePlannedPrefab(prefabIndexSpawnCountDictionary,
                                                         engine::EngineContext::Current().random());
    // An empty plan falls back to template 0, and the runs are then left as they are.
    const int index = planned.value_or(0);
    if (planned) UpdateRuns(prefabIndexOuterMostLayerOrderDictionary.Value(index));
    if (!ObjectPooling::instance) return;
    piece = ObjectPooling::instance->GetMultiObjectHandler(index);
    if (!piece) return;
    piece->gameObject()->SetParent(container, true);
    piece->transform().SetPosition(at);
    piece->prefabIndex = index;
    piece->SetIsReverse(false);
    piece->SetCircleColors(colorValueDictionary);
    piece->EnableCollidersTrigger();
    ease = _objectScaleEaseType;
  } else {
    if (!ObjectPooling::instance) return;
    piece = ObjectPooling::instance->GenerateMultiObject(level.FirstObject);
    if (!piece) return;
    piece->gameObject()->SetParent(container, true);
    piece->transform().SetPosition(at);
    piece->SetLayerColors(level.FirstObjectLayerColors);
    UpdateRuns(level.FirstObject.OuterMostLayerOrder);
  }
  // Shrunk before it is activated, so the piece is not seen at full size before the tween starts.
  piece->transform().SetLocalScale(engine::Vector3::One() * 0.1f);
  piece->gameObject()->SetActive(true);
  // The opening piece does not go through AfterDrop, so the end of this tween makes it current. It
  // is not recorded as the next piece; that field is first set by Place.
  engine::Tweens::Scale(piece->transform(), engine::Vector3::One() * kHeldScale, kGrowSeconds)
      .SetEase(ease)
      .OnComplete([this, piece] { SetCurrentCircle(piece); });
}

int CircleSlotManager::SelectNextPrefabIndex() {
  const std::vector<GoalImageHandler*>& goals = UIController::CurrentGoalImageHandlers();
  // Two goal lists are used: the goal bar's icons decide whether eggs and candies are wanted, and
  // the layout's icons supply the open chained goal. Both run limits are 3 without a grid manager.
  const NextPieceInputs in{
      .templates = _multiObjectPrefabDatas,
      .orders = prefabIndexOuterMostLayerOrderDictionary,
      .eggPrefabIndexList = eggPrefabIndexList,
      .candyPrefabIndexList = candyPrefabIndexList,
      .bigRun = _selectedBigObjectCountConsecutively,
      .smallRun = _selectedSmallObjectCountConsecutively,
      .maxBigRun =
          GridManager::instance ? GridManager::instance->MaximumBigObjectCountConsecutively : 3,
      .maxSmallRun =
          GridManager::instance ? GridManager::instance->MaximumSmallObjectCountConsecutively : 3,
      .chainedGoal = FirstOpenChainedGoal(LevelManager::CurrentLevelGoalImageHandlers()),
      .continuedFromReward = ContinuedFromReward(),
      .eggWanted = Wanted(goals, ObjectType::Egg),
      .candyWanted = Wanted(goals, ObjectType::Candy),
  };
  // The qualifier is needed: inside this class the plain name finds the member function and hides
  // the free one.
  return game::SelectNextPrefabIndex(in, prefabIndexSpawnCountDictionary,
                                     engine::EngineContext::Current().random());
}

void CircleSlotManager::SpawnNextCircle() {
  // Prune comes last, so the chosen index is used while the templates and pools are still as they
  // were at the choice. The runs are updated before placing, and SelectNextPrefabIndex itself
  // leaves them alone.
  const int index = SelectNextPrefabIndex();
  UpdateRuns(prefabIndexOuterMostLayerOrderDictionary.Value(index));
  Place(index);
  Prune();
}

void CircleSlotManager::Place(int prefabIndex) {
  if (!ObjectPooling::instance) return;
  ExplodableMultiObjectHandler* piece = ObjectPooling::instance->GetMultiObjectHandler(prefabIndex);
  if (!piece) return;
  piece->gameObject()->SetParent(PieceParent(), true);
  // The triangle case below can leave a half turn and the reverse flag on a piece; both are
  // cleared here in case the pool hands that piece out again.
  piece->transform().SetLocalEulerAngles({0, 0, 0});
  piece->prefabIndex = prefabIndex;
  piece->SetIsReverse(false);
  piece->transform().SetPosition(SpawnPosition());
  piece->transform().SetLocalScale(engine::Vector3::One() * 0.01f);
  engine::Tweens::Scale(piece->transform(), engine::Vector3::One() * kHeldScale, kGrowSeconds)
      .SetEase(_objectScaleEaseType);
  piece->SetCircleColors(colorValueDictionary);
  piece->EnableCollidersTrigger();
  piece->gameObject()->SetActive(true);
  // AfterDrop reads this field once the grow delay has passed, to make the piece current.
  _nextMultiObjectHandler = piece;
  const ObjectHandler* outer = piece->GetOuterMostObjectHandler();
  // The random draw stands last, so it is made only for pieces whose outermost part is a default
  // triangle. Moving it forward would use up a number for every piece and change the choices that
  // follow.
  if (outer && outer->ObjectType() == ObjectType::Default &&
      outer->ObjectShape() == ObjectShape::Triangle &&
      engine::EngineContext::Current().random().Range(0, 3) == 0) {
    piece->transform().SetLocalEulerAngles({0, 0, 180});
    piece->SetIsReverse(true);
  }
}

engine::GameObject* CircleSlotManager::PieceParent() const {
  const engine::Transform* container = SpawnContainer.get();
  return container ? container->gameObject() : nullptr;
}

engine::Vector3 CircleSlotManager::SpawnPosition() const {
  const engine::Transform* point = SpawnPoint.get();
  return point ? point->position() : engine::Vector3{};
}

void CircleSlotManager::Prune() {
  // While some template still has pieces planned, nothing is dropped, whatever the goals say.
  if (!PlannedPrefabs(prefabIndexSpawnCountDictionary).empty()) return;
  // An open chained goal still asks for its eggs or candies, as the goal bar's do.
  const auto wanted = [](ObjectType type) {
    return Wanted(UIController::CurrentGoalImageHandlers(), type) ||
           Wanted(LevelManager::CurrentLevelGoalImageHandlers(), type);
  };
  // Pool and template go together; a template left behind could still be chosen after its pool was
  // removed.
  if (!wanted(ObjectType::Egg)) {
    if (ObjectPooling::instance) ObjectPooling::instance->RemovePool(ObjectType::Egg);
    RemovePrefabFromPrefabPool(ObjectType::Egg);
  }
  if (!wanted(ObjectType::Candy)) {
    if (ObjectPooling::instance) ObjectPooling::instance->RemovePool(ObjectType::Candy);
    RemovePrefabFromPrefabPool(ObjectType::Candy);
  }
}

int CircleSlotManager::GetRandomIndexWhenPoolCompleted() {
  return game::GetRandomIndexWhenPoolCompleted(_multiObjectPrefabDatas,
                                               engine::EngineContext::Current().random());
}

void CircleSlotManager::RemovePrefabFromPrefabPool(ObjectType objectType) {
  game::RemovePrefabFromPrefabPool(objectType, _multiObjectPrefabDatas,
                                   prefabIndexOuterMostLayerOrderDictionary, eggPrefabIndexList,
                                   candyPrefabIndexList);
}

void CircleSlotManager::AddColorToDictionary(ColorType colorType) {
  GiveBack(colorValueDictionary, colorType);
}

void CircleSlotManager::AddPrefabToDictionary(int prefabIndex) {
  GiveBack(prefabIndexSpawnCountDictionary, prefabIndex);
}

void CircleSlotManager::SetCurrentCircle(ExplodableMultiObjectHandler* piece) {
  _currentMultiObjectHandler = piece;
  // A null piece empties the hand but leaves the border and the input state unchanged.
  if (!piece) return;
  const ObjectHandler* outer = piece->GetOuterMostObjectHandler();
  // An outer part with SizeX 2 at the held scale of 0.85 gives 1.7; a piece without an outer part
  // gives 0.
  const float width = (outer ? outer->SizeX() : 0) * piece->transform().localScale().x;
  if (auto* input = InteractionController::Instance) {
    // The border is set before input is enabled, so the player cannot move the piece within the
    // previous one's limits.
    input->SetBorderValue(width);
    input->isInteractionReady = true;
  }
}

void CircleSlotManager::SpawnNewCircleWithDelay() {
  // The second delay equals kGrowSeconds, so a change to the grow time has to be made in both. The
  // same field also sets the first wait of the continue clearing.
  StartCoroutine(AfterDrop(this, _spawnDelay, _point25SecondsDelay));
}

void CircleSlotManager::AddActiveList(ExplodableMultiObjectHandler* piece) {
  if (!piece) return;
  auto& active = activeExplodableMultiObjectHandlers;
  // A piece already on the board stops here, which also keeps its booster from being used a second
  // time.
  if (std::find(active.begin(), active.end(), piece) != active.end()) return;
  active.push_back(piece);
  // The colour ball is tested first, so one piece uses up at most one booster.
  if (HasColourBall(*piece)) {
    UseBallBooster(_rainbowController.get());
  } else if (HasBombBall(*piece)) {
    UseBallBooster(_bombController.get());
  }
}

void CircleSlotManager::UseBallBooster(BallBoosterController* booster) {
  if (!booster) return;
  booster->UseSpecialPiece();
  // The special piece took this one's place, so what the plan and the budget spent on it is
  // returned. Parts that are not IColorable have no colour to give back.
  const ExplodableMultiObjectHandler* replaced = booster->TempMultiObjectHandler.get();
  if (!replaced) return;
  AddPrefabToDictionary(replaced->prefabIndex);
  for (ObjectHandler* part : replaced->GetAllInsideHandlers()) {
    if (const auto* colorable = dynamic_cast<const IColorable*>(part)) {
      AddColorToDictionary(colorable->GetColor());
    }
  }
}

void CircleSlotManager::RemoveFromActiveList(ExplodableMultiObjectHandler* piece) {
  // Callers need not know which list holds the piece, since erasing an absent value does nothing.
  std::erase(activeExplodableMultiObjectHandlers, piece);
  std::erase(LevelEditorExploadables, piece);
}

void CircleSlotManager::RemoveFromObstacleList(ObjectHandler* part) {
  std::erase(LevelEditorObstacles, part);
}

bool CircleSlotManager::HasAnyExplodableMultiObjectHandler() const {
  return !activeExplodableMultiObjectHandlers.empty() || !LevelEditorExploadables.empty();
}

std::vector<ExplodableMultiObjectHandler*> CircleSlotManager::GetAllActiveMultiObjectsInGame()
    const {
  std::vector<ExplodableMultiObjectHandler*> pieces;
  for (const auto* list : {&activeExplodableMultiObjectHandlers, &LevelEditorExploadables}) {
    for (ExplodableMultiObjectHandler* piece : *list) {
      // Entries are used without a null check, so neither list may hold a null pointer.
      if (piece->GetActiveOuterMostDefaultObjectHandler()) pieces.push_back(piece);
    }
  }
  return pieces;
}

void CircleSlotManager::FinishLevel(bool isWin) {
  // A loss returns without setting the flag, so a win after a continue can still clear the board;
  // a second win event starts nothing.
  if (!isWin || _winClearingStarted) return;
  _winClearingStarted = true;
  // The routine sets the flag behind IsAllObjectDestroyed through this pointer when it reaches its
  // end.
  StartCoroutine(WinClearing(this, _point75SecondsDelay, &_isAllObjectDestroyed));
}

void CircleSlotManager::ExplodeHalfOfCircles() {
  // The countdown is stopped first, because the clearing waits 0.25 s and then spreads over about
  // a second, with pieces still on the board.
  if (UIController* ui = UIController::instance) {
    if (LimitLine* line = ui->limitLine.get()) line->StopCountdown();
  }
  StartCoroutine(ContinueClearing(this, _point25SecondsDelay));
}

}  // namespace game
