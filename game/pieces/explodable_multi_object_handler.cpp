#include "game/pieces/explodable_multi_object_handler.h"

#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/grid_manager.h"
#include "game/core/level.h"
#include "game/core/level_manager.h"
#include "game/core/random_pick.h"
#include "game/difficulty/dynamic_difficulty_controller.h"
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

bool AnyBudgeted(const ColorValueDictionary& budget) {
  for (const auto& entry : budget) {
    if (entry.second > 0) return true;
  }
  return false;
}

bool Has(const std::vector<ColorType>& colors, ColorType colorType) {
  return std::find(colors.begin(), colors.end(), colorType) != colors.end();
}

template <class T>
T UniformPick(const std::vector<T>& list) {
  return game::UniformPick(list, engine::Random::Shared());
}

ColorType WeightedPick(
    const std::vector<ExplodableMultiObjectHandler::ColorTypePossibility>& list) {
  if (list.empty()) return ColorType::None;
  float total = 0;
  for (const auto& entry : list) total += entry.Possibility;
  const float r = engine::Random::Shared().Range(0.0f, total);
  float running = 0;
  for (const auto& entry : list) {
    running += entry.Possibility;
    if (r <= running) return entry.ColorType;
  }
  return list.back().ColorType;  // rounding of the running sum
}

const LevelData& CurrentLevelData() {
  static const LevelData kDefault;
  return LevelManager::Instance ? LevelManager::Instance->currentLevel.levelData : kDefault;
}

bool HelpOn() {
  auto* difficulty = DynamicDifficultyController::instance;
  return difficulty && difficulty->LoseStreakProtocol() == 1;
}

bool ProtocolOn() {
  auto* difficulty = DynamicDifficultyController::instance;
  return difficulty && difficulty->LoseStreakProtocol() != 0;
}

DifficultyParametersSO Difficulty() {
  auto* difficulty = DynamicDifficultyController::instance;
  return difficulty ? difficulty->DifficultyParameters() : DifficultyParametersSO{};
}

ColorType LastOuterColor() {
  auto* spawner = CircleSlotManager::Instance;
  return spawner ? spawner->LastGivenOuterColor : ColorType::None;
}
}  // namespace

void ExplodableMultiObjectHandler::AddObjectHandler(ObjectHandler* part) {
  if (part && !Contains(_objectHandlers, part)) _objectHandlers.push_back(part);
}

void ExplodableMultiObjectHandler::AddObjectHandlerWithoutInside(DefaultObjectHandler* layer) {
  if (layer) _objectHandlersWithoutInside.push_back(layer);
}

void ExplodableMultiObjectHandler::AddObstacleHandler(WoodObjectHandler* plate) {
  if (plate && !Contains(_obstacleHandlers, plate)) _obstacleHandlers.push_back(plate);
}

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
  _outerMostObjectHandler = dynamic_cast<DefaultObjectHandler*>(GetOuterMostObjectHandler());
  return _outerMostObjectHandler;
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
      joint->SetEnabled(true);
      Enclose(*joint);
    }
    return;
  }
  const std::vector<PhysicsRelatedObjectHandler*> parts = GetAllPhysicsRelatedHandlers();
  for (size_t i = 0; i < parts.size(); ++i) {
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
    if (body->bodyType() == engine::RigidbodyType2D::Dynamic) {
      body->SetVelocity({body->velocity().x, 0});
    }
    body->AddForce(engine::Vector2{0, 1} * push * body->mass());
  }
}

void ExplodableMultiObjectHandler::CheckDisableChildren() {
  for (ObjectHandler* part : _objectHandlers) {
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
    DefaultObjectHandler* top = GetActiveOuterMostDefaultObjectHandler();
    if (top && top->transform().position().y > marker) {
      layer->ExplodeToContinue();
      exploded = true;
    }
  }
  if (exploded) {
    if (auto* m = CircleSlotManager::Instance) m->AddPrefabToDictionary(prefabIndex);
  }
}

void ExplodableMultiObjectHandler::SetCircleColors(ColorValueDictionary& colorValueDictionary) {
  const LevelData& level = CurrentLevelData();
  const GoalImageHandler* chainedGoal = nullptr;
  for (const GoalImageHandler* icon : LevelManager::CurrentLevelGoalImageHandlers()) {
    if (icon && icon->CurrentValue() >= 0 && icon->ObjectType == ObjectType::Default) {
      chainedGoal = icon;
      break;
    }
  }
  const int maxFromRemoved =
      GridManager::instance ? GridManager::instance->MaximumFromRemovedColorsCount : 1;
  for (size_t i = 0; i < _objectHandlers.size(); ++i) {
    auto* colorable = dynamic_cast<IColorable*>(_objectHandlers[i]);
    if (!colorable) continue;
    const int index = static_cast<int>(i);
    ColorType color = ColorType::None;
    auto* spawner = CircleSlotManager::Instance;
    if (chainedGoal && engine::Random::Shared().Roll() < chainedGoal->ChainGoalPossibility()) {
      color = chainedGoal->colorType;
      if (int* count = colorValueDictionary.Find(color); count && *count >= 1) --*count;
    } else if (index != 0 || level.ColorCheckTopPercentage <= 0 ||
               (spawner && spawner->SelectedFromRemovedColorsCount >= maxFromRemoved)) {
      color = GetRandomColor(colorValueDictionary, index);
    } else {
      const int roll = engine::Random::Shared().Roll();
      if (roll >= level.ColorCheckTopPercentage || ProtocolOn()) {
        color = GetRandomColor(colorValueDictionary, 0);
      } else {
        color = GetRandomColorAfteRemovingTopColors(level.ColorCheckFirstTopNo,
                                                    colorValueDictionary, 0);
      }
    }
    colorable->SetColor(color);
    if (index == 0 && (spawner = CircleSlotManager::Instance)) spawner->LastGivenOuterColor = color;
  }
  GetOuterMostDefaultObjectHandler();
  if (ObjectHandler* outer = GetOuterMostObjectHandler()) {
    if (auto* colorable = dynamic_cast<IColorable*>(outer)) {
      for (WoodObjectHandler* plate : _obstacleHandlers) plate->SetColor(colorable->GetColor());
    }
  }
}

ColorType ExplodableMultiObjectHandler::GetRandomColor(ColorValueDictionary& colorValueDictionary,
                                                       int index) {
  ColorType color = ColorType::None;
  if (!AnyBudgeted(colorValueDictionary)) {
    color = GetRandomColorTypeWithWeight(index);
  } else {
    color = GetRandomColorTypeFromPool(colorValueDictionary, index);
    if (int* count = colorValueDictionary.Find(color)) --*count;
  }
  if (index == 0) {
    if (auto* spawner = CircleSlotManager::Instance) {
      spawner->SelectedFromRemovedColorsCount = 0;
      ++spawner->SelectedFromAllColorsCount;
    }
  }
  return color;
}

ColorType ExplodableMultiObjectHandler::GetRandomColorTypeFromPool(
    const ColorValueDictionary& colorValueDictionary, int index) {
  _remainingColorTypeList.clear();
  _remainingGoalColorTypePossibilityList.clear();
  for (const GoalImageHandler* goal : UIController::CurrentGoalImageHandlers()) {
    if (!goal || goal->colorType == ColorType::None || goal->CurrentValue() <= 0) continue;
    _remainingGoalColorTypePossibilityList.push_back(
        {goal->colorType, static_cast<float>(goal->CurrentValue())});
    _remainingColorTypeList.push_back(goal->colorType);
  }
  const int roll = engine::Random::Shared().Roll();
  const DifficultyParametersSO difficulty = Difficulty();
  if (index == 0 && HelpOn() && difficulty.HelpPossibilityPercentage >= roll) {
    const std::vector<ExplodableMultiObjectHandler*> pieces = GetActiveMultiObjectHandlers();
    if (!pieces.empty()) {
      const std::vector<ColorType> top = GetOuterColorTypes(
          GetSortedOuterMostDefaultObjectHandlers(pieces), difficulty.ObjectCountToCheck);
      const ColorType last = LastOuterColor();
      if (!_remainingColorTypeList.empty()) {
        for (ColorType c : top) {
          if (!Has(_remainingColorTypeList, c) || colorValueDictionary.Value(c) <= 0) {
            continue;
          }
          if (_remainingColorTypeList.size() < 2 || c != last) return c;
        }
      }
      for (ColorType c : top) {
        if (colorValueDictionary.Value(c) > 0 && c != last) return c;
      }
    }
  }
  std::vector<ColorType> available;
  for (const auto& [color, count] : colorValueDictionary) {
    if (count > 0) available.push_back(color);
  }
  return available.empty() ? ColorType::None : UniformPick(available);
}

ColorType ExplodableMultiObjectHandler::GetRandomColorTypeWithWeight(int index) {
  _colorTypePossibilityList.clear();
  _remainingGoalColorTypePossibilityList.clear();
  _remainingColorTypeList.clear();
  float total = 0;
  for (const GoalImageHandler* goal : UIController::CurrentGoalImageHandlers()) {
    if (!goal) continue;
    const int left = goal->CurrentValue();
    const float weight = static_cast<float>(std::max(1, left));
    if (goal->colorType != ColorType::None) {
      if (left > 0) {
        _remainingGoalColorTypePossibilityList.push_back(
            {goal->colorType, static_cast<float>(left)});
        _remainingColorTypeList.push_back(goal->colorType);
      }
      _colorTypePossibilityList.push_back({goal->colorType, weight});
    }
    total += weight;
  }
  for (const ObjectData& object : CurrentLevelData().objects) {
    if (object.colorType == ColorType::None) continue;
    _colorTypePossibilityList.push_back(
        {object.colorType, std::max(object.Probability * total / 100.0f, 1.0f)});
  }
  const int roll = engine::Random::Shared().Roll();
  const bool continued =
      CanvasController::instance && CanvasController::instance->ContinuedFromReward();
  if (roll <= 50 && continued && !_remainingGoalColorTypePossibilityList.empty()) {
    return WeightedPick(_remainingGoalColorTypePossibilityList);
  }
  const DifficultyParametersSO difficulty = Difficulty();
  if (index == 0 && HelpOn() && difficulty.HelpPossibilityPercentage >= roll &&
      !_remainingGoalColorTypePossibilityList.empty()) {
    const std::vector<ExplodableMultiObjectHandler*> pieces = GetActiveMultiObjectHandlers();
    if (pieces.empty()) return WeightedPick(_remainingGoalColorTypePossibilityList);
    const std::vector<ColorType> top = GetOuterColorTypes(
        GetSortedOuterMostDefaultObjectHandlers(pieces), difficulty.ObjectCountToCheck);
    const ColorType last = LastOuterColor();
    for (ColorType c : top) {
      if (!Has(_remainingColorTypeList, c)) continue;
      if (_remainingColorTypeList.size() < 2 || c != last) return c;
    }
    // No top layer to look at (all bursting, or none counted): weigh the open goals instead.
    if (top.empty()) return WeightedPick(_remainingGoalColorTypePossibilityList);
    return UniformPick(top);
  }
  return WeightedPick(_colorTypePossibilityList);
}

ColorType ExplodableMultiObjectHandler::GetRandomColorAfteRemovingTopColors(
    int objectCountToCheck, ColorValueDictionary& colorValueDictionary, int index) {
  const std::vector<ExplodableMultiObjectHandler*> pieces = GetActiveMultiObjectHandlers();
  if (pieces.empty()) return GetRandomColor(colorValueDictionary, index);
  const std::vector<ColorType> top =
      GetOuterColorTypes(GetSortedOuterMostDefaultObjectHandlers(pieces), objectCountToCheck);
  std::vector<ColorType> left = GetAvailableColors(colorValueDictionary);
  std::erase_if(left, [&](ColorType c) { return Has(top, c); });
  if (left.empty()) return GetRandomColor(colorValueDictionary, index);
  const ColorType color = UniformPick(left);
  if (int* count = colorValueDictionary.Find(color)) --*count;
  if (auto* spawner = CircleSlotManager::Instance) {
    ++spawner->SelectedFromRemovedColorsCount;
    spawner->SelectedFromAllColorsCount = 0;
  }
  return color;
}

std::vector<ColorType> ExplodableMultiObjectHandler::GetAvailableColors(
    const ColorValueDictionary& colorValueDictionary) {
  std::vector<ColorType> colors;
  for (const auto& [color, count] : colorValueDictionary) {
    if (count > 0) colors.push_back(color);
  }
  if (!colors.empty()) return colors;
  const LevelData& level = CurrentLevelData();
  for (const Goal& goal : level.goals) {
    if (goal.colorType != ColorType::None) colors.push_back(goal.colorType);
  }
  for (const ObjectData& object : level.objects) {
    if (object.colorType != ColorType::None) colors.push_back(object.colorType);
  }
  return colors;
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
  std::stable_sort(layers.begin(), layers.end(),
                   [](const auto* x, const auto* y) { return SortSinglesFromTop(x, y) < 0; });
  return layers;
}

std::vector<ColorType> ExplodableMultiObjectHandler::GetOuterColorTypes(
    const std::vector<DefaultObjectHandler*>& layers, int objectCountToCheck) const {
  std::vector<ColorType> colors;
  for (size_t i = 0; i < layers.size() && static_cast<int>(i) < objectCountToCheck; ++i) {
    colors.push_back(layers[i]->GetColor());
  }
  return colors;
}

int ExplodableMultiObjectHandler::SortSinglesFromTop(const ObjectHandler* x,
                                                     const ObjectHandler* y) {
  const float hx = x->transform().position().y;
  const float hy = y->transform().position().y;
  return hx < hy ? 1 : hx > hy ? -1 : 0;
}

void ExplodableMultiObjectHandler::OnEnable() {
  for (ObjectHandler* part : _objectHandlers) {
    part->SetIsReset(false);
    part->SetIsTarget(false);
    part->gameObject()->SetActive(true);
  }
}

void ExplodableMultiObjectHandler::RemapReferences(const engine::CloneMap& map) {
  for (auto*& part : _objectHandlers) part = map.Remap(part);
  for (auto*& layer : _objectHandlersWithoutInside) layer = map.Remap(layer);
  for (auto*& plate : _obstacleHandlers) plate = map.Remap(plate);
  _outerMostObjectHandler = map.Remap(_outerMostObjectHandler);
  for (auto*& joint : _partJoints) joint = map.Remap(joint);
}

}  // namespace game
