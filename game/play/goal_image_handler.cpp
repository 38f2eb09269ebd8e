/*
 * Keeps one goal's remaining count and shows it on whichever interface or world pieces the icon
 * has. SetGoalText loads the goal and its picture; after that each landed flight goes through
 * UpdateHandlerCount, which lowers the count by way of SetCurrentValue and then has the level's
 * goals checked. Reaching exactly 0 marks the icon complete and tells the bound chain, if there is
 * one. FirstOpenChainedGoal reads the same counts to pick a chained goal.
 */
#include "game/play/goal_image_handler.h"

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/global_variables.h"
#include "game/layouts/additional_goal_obstacle_controller.h"
#include "game/play/calculations.h"
#include "game/play/service_provider.h"
#include "game/play/sprite_provider.h"
#include "game/play/ui_controller.h"
#include "game/services/game_data_manager.h"
#include "game/ui/sound_manager.h"

#include <memory>
#include <string>

namespace game {

namespace {

constexpr float kPulseHalfSeconds = 0.15f;

void Pulse(engine::Transform& target, float peak, float rest) {
  // A new pulse replaces one still running, so that the picture always settles at `rest`.
  engine::Tweens::Kill(&target);
  engine::Tweens::Sequence()
      .Append(engine::Tweens::Scale(target, peak, kPulseHalfSeconds))
      .Append(engine::Tweens::Scale(target, rest, kPulseHalfSeconds));
}

}  // namespace

void GoalImageHandler::SetGoalText(const Goal& goal) {
  colorType = goal.colorType;
  // The count goes in before the picture is looked up, so an icon whose picture is missing still
  // shows and counts its goal; a converted count of 0 completes it at once.
  SetCurrentValue(Calculations::GoalCount(goal.count));
  ObjectType = goal.objectType;
  if (goalImage) goalImage->color = engine::Color::White();

  std::shared_ptr<engine::Sprite> picture;
  if (ObjectType == ::game::ObjectType::Default) {
    const auto& table = GlobalVariables::GoalImages();
    auto it = table.find(colorType);
    if (it == table.end()) {
      engine::Log::Warning("GoalImageHandler: GlobalVariables::GoalImages has no picture for " +
                           std::string(ToString(colorType)));
      return;
    }
    picture = it->second;
  } else if (const SpriteProvider* provider = ServiceProvider::GetSpriteProvider()) {
    picture = provider->GetGoalSpriteForObjectType(ObjectType);
  } else {
    return;
  }
  if (goalImage) goalImage->sprite = picture;
  if (_chainGoalImage) _chainGoalImage->sprite = picture;
}

void GoalImageHandler::SetCurrentValue(int value) {
  currentValue = value;
  const std::string shown = std::to_string(value);
  if (goalText) goalText->text = shown;
  if (_chainGoalText) _chainGoalText->text = shown;

  // Only exactly 0 completes: a negative value pulses like a positive one and leaves isCompleted
  // as it was.
  if (value != 0) {
    if (goalImage) Pulse(goalImage->transform(), 1.25f, 1.0f);
    // The world sprite rests at scale 1.8, not 1, so its pulse has to return there.
    if (_chainGoalImage) Pulse(_chainGoalImage->transform(), 2.5f, 1.8f);
    return;
  }
  if (goalText) goalText->SetEnabled(false);
  if (_chainGoalText) _chainGoalText->SetEnabled(false);
  if (checkIcon) checkIcon->SetActive(true);
  isCompleted = true;
  if (AdditionalGoalObstacleController* chain = BoundObstacleController.get()) {
    chain->GoalCompleted();
  }
}

bool GoalImageHandler::IsLocked() const {
  const AdditionalGoalObstacleController* chain = BoundObstacleController.get();
  return chain && chain->WaitUntillAdditional;
}

void GoalImageHandler::UpdateHandlerCount() {
  if (IsLocked()) return;
  // Tested before the count drops, so flights beyond the goal add no score; icons without
  // goalImage add none either.
  if (GameDataManager* data = GameDataManager::instance; data && currentValue > 0 && goalImage) {
    data->SetReachedScore(data->ReachedScore() + 1);
  }
  // More flights than needed take the count below 0; the goal stays complete.
  const bool wasCompleted = isCompleted;
  // With 1 left this gives 0, sets isCompleted and the sound plays; the next landing gives -1 with
  // wasCompleted already true, so it stays silent.
  SetCurrentValue(currentValue - 1);
  if (isCompleted && !wasCompleted && SoundManager::instance) {
    SoundManager::instance->PlayGoalComplete();
  }
  if (UIController::instance) UIController::instance->CheckLevelComplete();
}

std::optional<ChainedGoal> FirstOpenChainedGoal(const std::vector<GoalImageHandler*>& icons,
                                                std::optional<ObjectType> type) {
  for (const GoalImageHandler* icon : icons) {
    // An icon never given a goal still holds -5 and is skipped.
    if (!icon || icon->CurrentValue() < 0 || (type && icon->ObjectType != *type)) continue;
    return ChainedGoal{icon->ObjectType, icon->colorType, icon->ChainGoalPossibility()};
  }
  return std::nullopt;
}

}  // namespace game
