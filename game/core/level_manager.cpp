#include "game/core/level_manager.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/core/saved_value.h"
#include "game/layouts/additional_goal_obstacle_controller.h"
#include "game/layouts/chain_layout.h"
#include "game/layouts/piece_layout.h"
#include "game/pieces/level_editor_handler.h"
#include "game/pieces/object_pooling.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/ui_controller.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/level_start_animation_controller.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kFirstPieceDelaySeconds = 2;

}  // namespace

std::vector<Level> LevelManager::GetLevels() const {
  std::vector<Level> ordered = levels;
  std::stable_sort(ordered.begin(), ordered.end(), [](const Level& a, const Level& b) {
    return a.levelData.Order < b.levelData.Order;
  });
  return ordered;
}

void LevelManager::UpdateLevelsFromRemoteConfig(const RemoteConfig& remoteConfig) {
  if (!remoteConfig.Levels.empty()) {
    // Matched by position; a shorter remote list leaves the levels past its end as authored.
    const size_t count = std::min(levels.size(), remoteConfig.Levels.size());
    for (size_t i = 0; i < count; ++i) levels[i].levelData.Order = remoteConfig.Levels[i].Order;
  }
  CanvasController* canvas = CanvasController::instance;
  if (!canvas) return;
  // Bounds past the catalogue would save a level index with no level behind it.
  const int last = static_cast<int>(levels.size()) - 1;
  canvas->maxLevel = std::clamp(remoteConfig.MaxLevel, 0, std::max(last, 0));
  canvas->loopStartLevel = std::clamp(remoteConfig.LoopStartLevel, 0, canvas->maxLevel);
  if (canvas->maxLevel != remoteConfig.MaxLevel ||
      canvas->loopStartLevel != remoteConfig.LoopStartLevel) {
    engine::Log::Warning("LevelManager: loop bounds " + std::to_string(remoteConfig.MaxLevel) +
                         "/" + std::to_string(remoteConfig.LoopStartLevel) + " do not fit the " +
                         std::to_string(levels.size()) + " levels; playing with " +
                         std::to_string(canvas->maxLevel) + "/" +
                         std::to_string(canvas->loopStartLevel));
  }
}

const std::vector<GoalImageHandler*>& LevelManager::CurrentLevelGoalImageHandlers() {
  static const std::vector<GoalImageHandler*> kNone;
  const LevelManager* manager = Instance;
  return manager && manager->CurrentLevelEditorHandler
             ? manager->CurrentLevelEditorHandler->LevelGoalImageHandlers
             : kNone;
}

void LevelManager::GenerateLevel(const Level& level, int levelIndex) {
  currentLevel = level;
  if (levelIndex == 1 && CanvasController::instance) {
    const int wanted = CanvasController::instance->Level() + 1;
    for (const Level& candidate : newLevels) {
      if (candidate.levelData.Order == wanted) {
        currentLevel = candidate;
        break;
      }
    }
  }
  // The move count needs the templates, the pools and the layout's chained goals: keep the order.
  InstantiateObstacles();
  const std::vector<PrefabsData>& prefabs = currentLevel.levelData.LevelPrefabs;
  if (ObjectPooling* pools = ObjectPooling::instance) pools->CreatePool(prefabs);
  if (CircleSlotManager* spawner = CircleSlotManager::Instance) spawner->SetLevelPrefabs(prefabs);
  if (UIController* ui = UIController::instance) {
    ui->SetGoals();
    ui->SetMoveCount();
  }
  if (CanvasController* canvas = CanvasController::instance) canvas->SendMissionStartEvent();
  if (LevelStartAnimationController* entrance = _levelStartAnimationController.get()) {
    entrance->StartAnimation();
  }
  StartCoroutine(SpawnNewCircleDelay());
}

engine::Routine LevelManager::SpawnNewCircleDelay() {
  co_await engine::WaitForSeconds{kFirstPieceDelaySeconds};
  if (CircleSlotManager* spawner = CircleSlotManager::Instance) {
    spawner->SpawnNewCircle(currentLevel);
  }
  // "Tutorial" becomes 1 with the player's first drag.
  CanvasController* canvas = CanvasController::instance;
  if (canvas && !SavedSwitch("Tutorial")) {
    canvas->StartTutorial(TutorialTypes::Horizontal);
    canvas->OpenOnboardingPanel(CanvasController::OnboardingType::TUTORIAL0, 0);
  }
}

void LevelManager::InstantiateObstacles() {
  if (CurrentLevelEditorHandler)
    engine::GameObject::Destroy(CurrentLevelEditorHandler->gameObject());
  // The layout is placed under an inactive root and wakes whole, as a copied one would: the root
  // collects the goal icons of its chains, then each chain sets its icon up.
  engine::GameObject* root = engine::GameObject::Create("LevelObstacles");
  root->SetActive(false);
  CurrentLevelEditorHandler = root->AddComponent<LevelEditorHandler>();
  PlaceLayoutPieces(root, currentLevel.LevelObstacles, ObjectPooling::instance);
  PlaceLayoutObstacles(*root, currentLevel.LevelObstacles.obstacles, obstacleTemplates);
  PlaceChains(currentLevel.LevelObstacles.chains, *root, _chainTemplates.get());
  root->SetActive(true);
  // The light marks a layout with a chained goal.
  if (light) {
    light->gameObject()->SetActive(
        root->GetComponentInChildren<AdditionalGoalObstacleController>() != nullptr);
  }
}

bool LevelManager::HasLight() const { return light && light->gameObject()->activeSelf(); }

void LevelManager::Awake() { Instance = this; }

void LevelManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
