/*
 * Keeps the nested parts of one piece and takes it from colouring through release and burst to its
 * return to the pool. Part order carries meaning: the front of the list is the outermost part, and
 * colour indexes, joints and the searches for the top layer rely on it. SetCircleColors collects
 * what the level, goals and board say, lets a ColourChoice pick, and writes the run counts back to
 * the spawner. OnMouseButtonUp ties the parts together and makes the piece active; once no part is
 * switched on, CheckDisableChildren takes it off that list and pools it.
 */
#include "game/pieces/explodable_multi_object_handler.h"

#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/grid_manager.h"
#include "game/core/level.h"
#include "game/core/level_manager.h"
#include "game/difficulty/dynamic_difficulty_controller.h"
#include "game/pieces/colour_choice.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/level_editor_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/pieces/wood_object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/ui_controller.h"
#include "game/ui/canvas_controller.h"

#include <algorithm>

namespace game {

namespace {
template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Returns a reference, so the fallback is static to outlive the call. ColourChoiceInputs keeps
// this reference as well, so it must not outlive the level data behind it.
const LevelData& CurrentLevelData() {
  static const LevelData kDefault;
  return LevelManager::Instance ? LevelManager::Instance->currentLevel.levelData : kDefault;
}
}  // namespace

void ExplodableMultiObjectHandler::AddObjectHandler(ObjectHandler* part) {
  if (part && !Contains(_objectHandlers, part)) _objectHandlers.push_back(part);
}

// Layers must be added from the outside in: the first one not yet burst or reset counts as the
// piece's outermost.
void ExplodableMultiObjectHandler::AddObjectHandlerWithoutInside(DefaultObjectHandler* layer) {
  if (layer) _objectHandlersWithoutInside.push_back(layer);
}

void ExplodableMultiObjectHandler::AddObstacleHandler(WoodObjectHandler* plate) {
  if (plate && !Contains(_obstacleHandlers, plate)) _obstacleHandlers.push_back(plate);
}

// Goes by the executed and reset flags, whereas GetAllActiveInsideHandlers goes by whether the
// object is switched on; a layer's RemoveInPlace switches it off without setting either flag
// itself.
std::vector<DefaultObjectHandler*> ExplodableMultiObjectHandler::GetAllActiveDefaultHandlers()
    const {
  std::vector<DefaultObjectHandler*> active;
  for (DefaultObjectHandler* layer : _objectHandlersWithoutInside) {
    if (!layer->IsExecuted() && !layer->IsReset()) active.push_back(layer);
  }
  return active;
}

std::vector<PhysicsRelatedObjectHandler*>
ExplodableMultiObjectHandler::GetAllPhysicsRelatedHandlers() const {
  std::vector<PhysicsRelatedObjectHandler*> physics;
  for (ObjectHandler* part : _objectHandlers) {
    if (auto* p = dynamic_cast<PhysicsRelatedObjectHandler*>(part)) physics.push_back(p);
  }
  return physics;
}

std::vector<ObjectHandler*> ExplodableMultiObjectHandler::GetAllActiveInsideHandlers() const {
  std::vector<ObjectHandler*> active;
  for (ObjectHandler* part : _objectHandlers) {
    if (part->gameObject()->activeSelf()) active.push_back(part);
  }
  return active;
}

ObjectHandler* ExplodableMultiObjectHandler::GetOuterMostObjectHandler() const {
  return _objectHandlers.empty() ? nullptr : _objectHandlers.front();
}

DefaultObjectHandler* ExplodableMultiObjectHandler::GetOuterMostDefaultObjectHandler() {
  // The front part counts even after it has burst, unlike in
  // GetActiveOuterMostDefaultObjectHandler, which moves on inward. The cast gives null when the
  // front part is no DefaultObjectHandler.
  _outerMostObjectHandler = dynamic_cast<DefaultObjectHandler*>(GetOuterMostObjectHandler());
  return _outerMostObjectHandler.get();
}

DefaultObjectHandler* ExplodableMultiObjectHandler::GetActiveOuterMostDefaultObjectHandler() const {
  for (DefaultObjectHandler* layer : _objectHandlersWithoutInside) {
    if (!layer->IsExecuted() && !layer->IsReset()) return layer;
  }
  return nullptr;
}

void ExplodableMultiObjectHandler::EnableCollidersTrigger() {
  for (PhysicsRelatedObjectHandler* part : GetAllPhysicsRelatedHandlers()) {
    if (part->Collider()) part->Collider()->SetIsTrigger(true);
  }
}

void ExplodableMultiObjectHandler::OnMouseButtonUp() {
  for (PhysicsRelatedObjectHandler* part : GetAllPhysicsRelatedHandlers()) part->OnMouseButtonUp();
  HoldPartsTogether();
  if (auto* m = CircleSlotManager::Instance) m->AddActiveList(this);
}

void ExplodableMultiObjectHandler::HoldPartsTogether() {
  if (_partsHeldTogether) {
    // Ignored pairs and joints last as long as the parts; a burst let some joints go.
    for (engine::HingeJoint2D* joint : _partJoints) {
      // A later release of the same piece, after LetGoOf has opened some joints and switched
      // colliders on, puts both back as they were.
      joint->SetEnabled(true);
      Enclose(*joint);
    }
    return;
  }
  const std::vector<PhysicsRelatedObjectHandler*> parts = GetAllPhysicsRelatedHandlers();
  for (size_t i = 0; i < parts.size(); ++i) {
    // For parts 0, 1 and 2 this ignores the pairs 0-1, 0-2 and 1-2, while the joints form a chain:
    // 1 hangs on 0 and 2 on 1.
    for (size_t j = i + 1; j < parts.size(); ++j) {
      if (parts[i]->Collider() && parts[j]->Collider()) {
        engine::Physics2D::IgnoreCollision(parts[i]->Collider(), parts[j]->Collider());
      }
    }
    if (i == 0 || !parts[i]->Rigidbody() || !parts[i - 1]->Rigidbody()) continue;
    // Each part keeps its place and turn in the part around it; when that part bursts and goes,
    // the joint lets go and this part carries the ones inside it.
    auto* joint = parts[i]->gameObject()->AddComponent<engine::HingeJoint2D>();
    joint->SetConnectedBody(parts[i - 1]->Rigidbody());
    joint->SetLimits({0, 0});
    joint->SetUseLimits(true);
    _partJoints.push_back(joint);
    Enclose(*joint);
  }
  _partsHeldTogether = true;
}

void ExplodableMultiObjectHandler::LetGoOf(const PhysicsRelatedObjectHandler& part) {
  for (engine::HingeJoint2D* joint : _partJoints) {
    // With parts 0, 1 and 2, letting go of 0 frees 1 and turns its collider on; 2 stays joined to
    // 1. The body check keeps a part without a body from matching a joint that has no connected
    // body.
    if (!part.Rigidbody() || joint->connectedBody() != part.Rigidbody()) continue;
    joint->SetEnabled(false);
    // Now the outside of the piece.
    if (auto* collider = joint->gameObject()->GetComponent<engine::Collider2D>()) {
      collider->SetEnabled(true);
    }
  }
}

void ExplodableMultiObjectHandler::Enclose(engine::HingeJoint2D& joint) {
  // A part inside another can touch nothing, so it leaves the physics' broad phase altogether.
  if (auto* collider = joint.gameObject()->GetComponent<engine::Collider2D>()) {
    collider->SetEnabled(false);
  }
}

void ExplodableMultiObjectHandler::ChangeObjectMasses() {
  for (PhysicsRelatedObjectHandler* part : GetAllPhysicsRelatedHandlers()) {
    // Gives mass 1 to the first unburst part and stops, so parts further in keep their mass.
    if (part->IsExecuted()) continue;
    if (part->Rigidbody()) part->Rigidbody()->SetMass(1);
    return;
  }
}

void ExplodableMultiObjectHandler::AddForceToObjects() {
  // Without a spawner the game's push still applies.
  const float push =
      CircleSlotManager::Instance ? CircleSlotManager::Instance->ExplodePushForce : 850.0f;
  for (PhysicsRelatedObjectHandler* part : GetAllPhysicsRelatedHandlers()) {
    engine::Rigidbody2D* body = part->Rigidbody();
    if (!body) continue;
    // Dropping the vertical speed first gives the push the same effect whether the piece was
    // falling or at rest.
    if (body->bodyType() == engine::RigidbodyType2D::Dynamic) {
      body->SetVelocity({body->velocity().x, 0});
    }
    // Scaled by mass so that light and heavy parts gain the same speed: at a push of 850, mass 2
    // gets 1700.
    body->AddForce(engine::Vector2{0, 1} * push * body->mass());
  }
}

void ExplodableMultiObjectHandler::CheckDisableChildren() {
  for (ObjectHandler* part : _objectHandlers) {
    // One part still switched on keeps the piece in play. Leaving the active list comes before the
    // pool, so a pooled piece no longer counts as on the board.
    if (part->gameObject()->activeSelf()) return;
  }
  if (auto* m = CircleSlotManager::Instance) m->RemoveFromActiveList(this);
  if (ObjectPooling::instance) ObjectPooling::instance->BackToPool(this);
}

void ExplodableMultiObjectHandler::DestroyOnFinish() {
  const std::vector<DefaultObjectHandler*> layers = _objectHandlersWithoutInside;
  for (DefaultObjectHandler* layer : layers) {
    if (layer && layer->gameObject()->activeSelf()) layer->DestroyOnFinish();
  }
}

void ExplodableMultiObjectHandler::CheckExplodeToContinue() {
  float marker = 0;
  if (!GridManager::instance || !GridManager::instance->ExplosionMarkerLocalY(marker)) return;
  bool exploded = false;
  const std::vector<DefaultObjectHandler*> layers = _objectHandlersWithoutInside;
  for (DefaultObjectHandler* layer : layers) {
    if (!layer->gameObject()->activeSelf()) continue;
    // The height tested is that of the outermost unburst layer, not of `layer`, so inner layers go
    // by it too. If none is unburst, top is null and nothing is removed.
    DefaultObjectHandler* top = GetActiveOuterMostDefaultObjectHandler();
    if (top && top->transform().position().y > marker) {
      layer->ExplodeToContinue();
      exploded = true;
    }
  }
  if (exploded) {
    // Once per piece, however many layers went; their colours were given back layer by layer in
    // ExplodeToContinue.
    if (auto* m = CircleSlotManager::Instance) m->AddPrefabToDictionary(prefabIndex);
  }
}

void ExplodableMultiObjectHandler::SetCircleColors(ColorValueDictionary& colorValueDictionary) {
  CircleSlotManager* spawner = CircleSlotManager::Instance;
  OuterColourRuns runs = SpawnerRuns();
  const ColourChoiceInputs in = ColourInputs();
  ColourChoice choice(in, colorValueDictionary, runs, engine::EngineContext::Current().random());
  for (size_t i = 0; i < _objectHandlers.size(); ++i) {
    if (auto* colorable = dynamic_cast<IColorable*>(_objectHandlers[i])) {
      // The index is the place in _objectHandlers, so parts without a colour use up a number too;
      // index 0 is what ColourChoice treats as the outermost layer.
      colorable->SetColor(choice.ForPart(static_cast<int>(i)));
    }
  }
  if (spawner) {
    spawner->SelectedFromRemovedColorsCount = runs.SelectedFromRemovedColorsCount;
    spawner->SelectedFromAllColorsCount = runs.SelectedFromAllColorsCount;
    spawner->LastGivenOuterColor = runs.LastGivenOuterColor;
  }
  GetOuterMostDefaultObjectHandler();
  if (ObjectHandler* outer = GetOuterMostObjectHandler()) {
    if (auto* colorable = dynamic_cast<IColorable*>(outer)) {
      for (WoodObjectHandler* plate : _obstacleHandlers) plate->SetColor(colorable->GetColor());
    }
  }
}

void ExplodableMultiObjectHandler::SetLayerColors(const std::vector<ColorType>& colors) {
  const std::vector<DefaultObjectHandler*> layers = GetAllActiveDefaultHandlers();
  // The shorter list sets the end: with three layers and two colours the third layer keeps its
  // own.
  for (size_t k = 0; k < layers.size() && k < colors.size(); ++k) layers[k]->SetColor(colors[k]);
  // The first part inside the last layer takes the last colour: for two layers, {red, blue} gives
  // it blue and {red, blue, green} gives it green.
  if (!layers.empty() && !colors.empty() && !layers.back()->GetExplodeTogether().empty()) {
    if (auto* inside = dynamic_cast<IColorable*>(layers.back()->GetExplodeTogether().front())) {
      inside->SetColor(colors.back());
    }
  }
  if (auto* outer = dynamic_cast<IColorable*>(GetOuterMostObjectHandler())) {
    const ColorType color = outer->GetColor();
    for (WoodObjectHandler* plate : _obstacleHandlers) plate->SetColor(color);
    outer->SetColor(color);
  }
}

ColorType ExplodableMultiObjectHandler::GetRandomColorTypeWithWeight(int index) {
  // An empty budget will do, as this path weighs goals and the colour mix. `runs` is a local copy
  // that is dropped, so the spawner's counts stay as they were.
  ColorValueDictionary unused;
  OuterColourRuns runs = SpawnerRuns();
  const ColourChoiceInputs in = ColourInputs();
  return ColourChoice(in, unused, runs, engine::EngineContext::Current().random())
      .GetRandomColorTypeWithWeight(index);
}

OuterColourRuns ExplodableMultiObjectHandler::SpawnerRuns() {
  const CircleSlotManager* spawner = CircleSlotManager::Instance;
  if (!spawner) return {};
  return {spawner->SelectedFromRemovedColorsCount, spawner->SelectedFromAllColorsCount,
          spawner->LastGivenOuterColor};
}

ColourChoiceInputs ExplodableMultiObjectHandler::ColourInputs() const {
  ColourChoiceInputs in{.level = CurrentLevelData()};
  for (const GoalImageHandler* goal : UIController::CurrentGoalImageHandlers()) {
    if (goal) in.goals.push_back({goal->colorType, goal->CurrentValue()});
  }
  in.chainedGoal =
      FirstOpenChainedGoal(LevelManager::CurrentLevelGoalImageHandlers(), ObjectType::Default);
  // Without a spawner no run is counted, so none is ever full.
  if (CircleSlotManager::Instance) {
    in.maximumFromRemovedColorsCount =
        GridManager::instance ? GridManager::instance->MaximumFromRemovedColorsCount : 1;
  }
  const DynamicDifficultyController* difficulty = DynamicDifficultyController::instance;
  const DifficultyParametersSO parameters =
      difficulty ? difficulty->DifficultyParameters() : DifficultyParametersSO{};
  in.loseStreakProtocol = difficulty ? difficulty->LoseStreakProtocol() : 0;
  in.helpPossibilityPercentage = parameters.HelpPossibilityPercentage;
  in.objectCountToCheck = parameters.ObjectCountToCheck;
  in.continuedFromReward =
      CanvasController::instance && CanvasController::instance->ContinuedFromReward();
  const std::vector<ExplodableMultiObjectHandler*> pieces = GetActiveMultiObjectHandlers();
  // Can be true while topColours stays empty, when the pieces on the board have no unburst layer
  // left.
  in.boardHasPieces = !pieces.empty();
  for (const DefaultObjectHandler* top : GetSortedOuterMostDefaultObjectHandlers(pieces)) {
    in.topColours.push_back(top->GetColor());
  }
  return in;
}

std::vector<ExplodableMultiObjectHandler*>
ExplodableMultiObjectHandler::GetActiveMultiObjectHandlers() const {
  std::vector<ExplodableMultiObjectHandler*> pieces;
  if (auto* spawner = CircleSlotManager::Instance) {
    pieces = spawner->activeExplodableMultiObjectHandlers;
    pieces.insert(pieces.end(), spawner->LevelEditorExploadables.begin(),
                  spawner->LevelEditorExploadables.end());
  }
  return pieces;
}

std::vector<DefaultObjectHandler*>
ExplodableMultiObjectHandler::GetSortedOuterMostDefaultObjectHandlers(
    const std::vector<ExplodableMultiObjectHandler*>& pieces) const {
  std::vector<DefaultObjectHandler*> layers;
  for (const ExplodableMultiObjectHandler* piece : pieces) {
    if (DefaultObjectHandler* top = piece->GetActiveOuterMostDefaultObjectHandler()) {
      layers.push_back(top);
    }
  }
  // Stable, so layers at the same height keep the order of `pieces`.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const auto* x, const auto* y) { return SortSinglesFromTop(x, y) < 0; });
  return layers;
}

int ExplodableMultiObjectHandler::SortSinglesFromTop(const ObjectHandler* x,
                                                     const ObjectHandler* y) {
  const float hx = x->transform().position().y;
  const float hy = y->transform().position().y;
  // Negative puts x first: heights 5 and 3 give -1, 3 and 5 give 1, equal ones 0.
  return hx < hy ? 1 : hx > hy ? -1 : 0;
}

void ExplodableMultiObjectHandler::OnEnable() {
  for (ObjectHandler* part : _objectHandlers) {
    // The searches for unburst layers skip those marked as reset, so the mark has to go before
    // SetLayerColors or the height checks can see them. Joints opened by a burst are restored
    // later, in HoldPartsTogether.
    part->SetIsReset(false);
    part->SetIsTarget(false);
    part->gameObject()->SetActive(true);
  }
}

}  // namespace game
