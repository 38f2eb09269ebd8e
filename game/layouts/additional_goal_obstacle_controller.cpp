/*
 * Sets up a chained goal on waking and takes its chain down once the goal is met. Awake passes the
 * goal, the colour chance and a pointer back to this controller on to the icon. GoalCompleted
 * starts BreakChain as a coroutine and removes the icon from the current layout's list without
 * waiting for the chain to vanish.
 */
#include "game/layouts/additional_goal_obstacle_controller.h"

#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/level_manager.h"
#include "game/pieces/level_editor_handler.h"
#include "game/play/goal_image_handler.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

template <class Joint>
void DisableAll(engine::GameObject& piece) {
  for (Joint* joint : piece.GetComponents<Joint>()) joint->SetEnabled(false);
}

}  // namespace

void AdditionalGoalObstacleController::Awake() {
  GoalImageHandler* icon = GetComponentInChildren<GoalImageHandler>();
  _goalImageHandler = icon;
  if (!icon) return;
  icon->SetGoalText(Goal);
  icon->BoundObstacleController = this;
  icon->_chainGoalPossibility = _chainGoalPossibility;
}

void AdditionalGoalObstacleController::GoalCompleted() {
  StartCoroutine(BreakChain());
  LevelManager* levels = LevelManager::Instance;
  LevelEditorHandler* layout = levels ? levels->CurrentLevelEditorHandler.get() : nullptr;
  if (!layout) return;
  std::vector<GoalImageHandler*>& icons = layout->LevelGoalImageHandlers;
  // An icon that is not in the list is simply left alone.
  const auto it = std::find(icons.begin(), icons.end(), _goalImageHandler.get());
  if (it != icons.end()) icons.erase(it);
}

engine::Routine AdditionalGoalObstacleController::BreakChain() {
  engine::Transform* pieces = chainParent.get();
  engine::Transform* lock = chainLock.get();
  engine::GameObject* parent = pieces ? pieces->gameObject() : nullptr;
  // Taken once for both loops: pieces are only hidden, not removed, so the indices still fit after
  // the waits.
  const int count = parent ? parent->childCount() : 0;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& piece = *parent->GetChild(i);
    DisableAll<engine::SpringJoint2D>(piece);
    DisableAll<engine::HingeJoint2D>(piece);
    // The link collider is looked for on the piece's first child, not on the piece itself.
    if (piece.childCount() > 0) {
      auto* collider = piece.GetChild(0)->GetComponent<engine::CapsuleCollider2D>();
      if (collider) collider->SetEnabled(false);
    }
  }
  if (lock) DisableAll<engine::HingeJoint2D>(*lock->gameObject());

  // With 10 pieces the lock goes at 2 s, the first piece at 2.05 s, and the chain is destroyed at
  // about 2.55 s.
  co_await engine::WaitForSeconds{_twoSecondsDelay};
  if (lock) lock->gameObject()->SetActive(false);
  co_await engine::WaitForSeconds{_point05SecondsDelay};
  for (int i = 0; i < count; ++i) {
    parent->GetChild(i)->SetActive(false);
    co_await engine::WaitForSeconds{_point05SecondsDelay};
  }
  // A chain waiting for this one counts from now on.
  engine::GameObject::Destroy(gameObject());
}

}  // namespace game
