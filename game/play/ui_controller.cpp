/*
 * Runs a level's goal bar and moves counter and turns them into a win or a fail. SetGoals makes
 * the icons, then SetMoveCount feeds the level's allowance through AddMovesCount, which does the
 * counting. When a limited count runs out, ToggleCheckingLine starts a routine that waits for the
 * physics to settle before it opens a fail screen. CheckLevelComplete can end that wait first, and
 * isLevelCompleted keeps the two outcomes apart. Managers are looked up at each use, and a missing
 * one means its step is skipped or counts as 0.
 */
#include "game/play/ui_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boosters/powerup_manager.h"
#include "game/core/event_manager.h"
#include "game/core/level_manager.h"
#include "game/difficulty/dynamic_difficulty_controller.h"
#include "game/pieces/i_colorable.h"
#include "game/pieces/level_editor_handler.h"
#include "game/pieces/object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/limit_line.h"
#include "game/play/physics_stagnant_checker.h"
#include "game/services/game_data_manager.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace game {

namespace {

constexpr float kAttentionScale = 1.3f;
constexpr float kAttentionSeconds = 0.6f;
// The last-move label shrinks to 0.8 and back, half a second each way.
constexpr float kLastMoveScale = 0.8f;
constexpr float kLastMoveSeconds = 0.5f;
// Negative spacing lets neighbouring icons overlap by 10 units.
constexpr int kSpacingForSixGoals = -10;

// The anchors go to the parent's centre before the position is set, because an anchored position
// is measured from them.
void PlaceButton(engine::RectTransform* button, engine::Vector2 position) {
  if (!button) return;
  button->anchorMin = {0.5f, 0.5f};
  button->anchorMax = {0.5f, 0.5f};
  button->SetAnchoredPosition(position);
}

}  // namespace

void UIController::Awake() {
  instance = this;
  const RemoteConfigManager* remote = RemoteConfigManager::Instance;
  if (!remote) return;  // the authored limit and panel state stay
  moveCountIndex = remote->moveCountIndex;
  // Only index 1 plays with a limit. With another value the moves are still counted, but running
  // out starts no wait and no fail.
  hasMoveCount = moveCountIndex == 1;
  if (engine::GameObject* panel = movesPanel.get()) panel->SetActive(hasMoveCount);
  if (!hasMoveCount) SetRectTransformsInNoMoveCount();
}

void UIController::OnDestroy() {
  // A newer controller may already hold the slot, so only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void UIController::SetRectTransformsInNoMoveCount() {
  PlaceButton(restart.get(), {255, 796});
  PlaceButton(settings.get(), {348, 796});
}

void UIController::SetGoals() {
  if (!LevelManager::Instance) return;
  const std::vector<Goal>& goals = LevelManager::Instance->currentLevel.levelData.goals;
  int target = 0;
  // Summed ahead of the icon loop, so the target score covers every goal even when that loop stops
  // for want of a template. Goals of 10, 15 and 5 give 30.
  for (const Goal& goal : goals) target += goal.count;
  for (const Goal& goal : goals) {
    const GoalImageHandler* icon = goalImage.get();
    if (!icon) break;
    const engine::Transform* grid = goalGrid.get();
    engine::GameObject* copy =
        engine::GameObject::Instantiate(*icon->gameObject(), grid ? grid->gameObject() : nullptr);
    copy->SetActive(true);
    GoalImageHandler* handler = copy->GetComponent<GoalImageHandler>();
    if (!handler) continue;
    goalImageHandlers.push_back(handler);
    handler->SetGoalText(goal);
  }
  if (GameDataManager* data = GameDataManager::instance) data->SetTargetScore(target);

  const int count = static_cast<int>(goals.size());
  if (engine::HorizontalLayoutGroup* layout = _gridLayoutGroup.get()) {
    // Two goals read entry 0 (120 on each side) and five read entry 3 (10); the size check covers
    // a list with fewer entries. One goal, or more than six, keeps the authored layout.
    if (count >= 2 && count <= 5 && count - 2 < static_cast<int>(_paddingForGoals.size())) {
      const auto padding = static_cast<float>(_paddingForGoals[count - 2]);
      layout->padding.left = padding;
      layout->padding.right = padding;
    } else if (count == 6) {
      layout->spacing = kSpacingForSixGoals;
    }
  }
  StartCoroutine(DisableLayoutGroup());
}

engine::Routine UIController::DisableLayoutGroup() {
  // The icons keep the places the group gave them in this frame's layout pass.
  co_await engine::WaitForEndOfFrame{};
  // Looked up again after the wait, since the group may be gone by then.
  if (engine::HorizontalLayoutGroup* layout = _gridLayoutGroup.get()) layout->SetEnabled(false);
}

// A bonus too small for the adjustment drops both, so the result is never below base. With base 25
// and threshold 10 the bonus is ceil(2.5) = 3: an adjustment of -2 gives 26, one of -4 gives 25.
// Dividing as double keeps the fraction that ceil needs.
int UIController::CalculateMoves(int base, int threshold, int adjustment) {
  const int bonus = static_cast<int>(std::ceil(static_cast<double>(base * threshold) / 100.0));
  return bonus >= std::abs(adjustment) ? base + bonus + adjustment : base;
}

void UIController::SetMoveCount() {
  const int base =
      CircleSlotManager::Instance ? CircleSlotManager::Instance->CalculateMoveCount() : 0;
  const int threshold = LevelManager::Instance
                            ? LevelManager::Instance->currentLevel.levelData.moveCountThreshold
                            : 0;
  const int adjustment = DynamicDifficultyController::instance
                             ? DynamicDifficultyController::instance->MoveAdjusted()
                             : 0;
  // Added to the count rather than assigned, so a second call would grant the moves twice.
  AddMovesCount(CalculateMoves(base, threshold, adjustment));
}

void UIController::AddMovesCount(int add) {
  // Exactly -1 marks a drop; other amounts leave the tally of used moves alone.
  if (add == -1) {
    ++_usedMovesCount;
    if (GameDataManager* data = GameDataManager::instance) {
      data->SetUsedMovesCount(data->UsedMovesCount() + 1);
    }
  }
  const int next = movesCount + add;
  // Running out starts a wait and not the fail itself, because the last piece may still complete a
  // goal while the board settles.
  if (next <= 0 && hasMoveCount) {
    movesCount = 0;
    ToggleCheckingLine(true);
  } else {
    movesCount = next;  // without the limit the count may go below 0
  }
  // Equality starts the pulse when the count lands on the threshold, 3 by default. It runs on
  // through 2 and 1 and ends at 0.
  if (movesCount == _attentionMoveCount) {
    ShowNoticeToMoveCount();
  } else if (movesCount == 0) {
    HideNoticeToMoveCount();
  }
  if (engine::Text* text = movesText.get()) text->text = std::to_string(movesCount);
  if (GameDataManager* data = GameDataManager::instance) data->SetRemainingMovesCount(movesCount);
}

void UIController::ShowNoticeToMoveCount() {
  engine::Text* label = movesText.get();
  if (!label) return;
  label->color = _attentionColor;
  engine::Transform& text = label->transform();
  // Ends a pulse already running, so that two endless tweens do not drive the same scale.
  engine::Tweens::Kill(&text);
  engine::Tweens::Scale(text, kAttentionScale, kAttentionSeconds)
      .SetEase(engine::Ease::InQuad)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIController::HideNoticeToMoveCount() {
  engine::Text* label = movesText.get();
  if (!label) return;
  engine::Transform& text = label->transform();
  engine::Tweens::Kill(&text);
  // The killed pulse leaves the label at whatever size it had reached.
  text.SetLocalScale(engine::Vector3::One());
  label->color = _defaultColor;
}

bool UIController::IsCheckingLastMove() const {
  const engine::Text* label =
      CanvasController::instance ? CanvasController::instance->chekingLastMove.get() : nullptr;
  return label ? label->gameObject()->activeSelf() : _checkingLastMove;
}

void UIController::ToggleCheckingLine(bool active) {
  // Only a change of state acts: a second call with the same value does nothing.
  if (active == IsCheckingLastMove()) return;
  engine::Text* label =
      CanvasController::instance ? CanvasController::instance->chekingLastMove.get() : nullptr;
  // Kept up to date even with a label, because IsCheckingLastMove falls back on it when there is
  // none.
  _checkingLastMove = active;
  PowerupManager* boosters = PowerupManager::instance;
  if (active) {
    PhysicsStagnantChecker::StartChecker();
    // The handle is kept so that a win during the wait can stop the routine before it opens a fail
    // screen.
    PyhsicsStagnantCorotuine = StartCoroutine(WaitTillPyhsicsStagnant());
    if (label) {
      label->gameObject()->SetActive(true);
      engine::Tweens::Scale(label->transform(), kLastMoveScale, kLastMoveSeconds)
          .SetEase(engine::Ease::InQuad)
          .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (boosters) boosters->DisablePowerupButtons();
    return;
  }
  if (label) {
    // The pulse ends before the scale is reset, or it would go on changing it.
    engine::Tweens::Kill(&label->transform());
    label->gameObject()->SetActive(false);
    label->transform().SetLocalScale(engine::Vector3::One());
  }
  PhysicsStagnantChecker::StopChecker();
  StopCoroutine(PyhsicsStagnantCorotuine);
  PyhsicsStagnantCorotuine = {};
  if (boosters) boosters->EnablePowerupButtons();
}

engine::Routine UIController::WaitTillPyhsicsStagnant() {
  co_await engine::WaitUntil{[] { return PhysicsStagnantChecker::IsPhysicsSimStagnant; }};
  ToggleCheckingLine(false);  // stops this routine once it returns
  if (isLevelCompleted || !ScreenManager::instance) co_return;
  const LimitLine* line = limitLine.get();
  // Read after the wait, so the choice of screen follows the red line's state with the board at
  // rest.
  const bool redLine = line && line->IsCountdownActive();
  ScreenManager::instance->ChangeScreen(redLine ? ScreenType::FAIL_REDLINE_MOVE
                                                : ScreenType::FAIL_MOVE);
}

void UIController::CheckLevelComplete() {
  // An empty bar is no win: the loop below would find nothing incomplete and end the level at
  // once.
  if (isLevelCompleted || goalImageHandlers.empty()) return;
  for (const GoalImageHandler* goal : goalImageHandlers) {
    if (goal && !goal->isCompleted) return;
  }
  HideNoticeToMoveCount();
  // Set before the calls below, so that a repeated check returns early and the waiting routine
  // sees the win.
  isLevelCompleted = true;
  if (LimitLine* line = limitLine.get()) line->StopCountdown();
  ToggleCheckingLine(false);
  if (EventManager::instance) EventManager::instance->FinishLevel(true);
}

std::vector<GoalImageHandler*> UIController::GetGoalImageHandlers(const ObjectHandler& part) const {
  std::vector<GoalImageHandler*> found = FindMachingGoalHandlers(part, goalImageHandlers);
  for (GoalImageHandler* chained :
       FindMachingGoalHandlers(part, LevelManager::CurrentLevelGoalImageHandlers())) {
    found.push_back(chained);
  }
  return found;
}

const std::vector<GoalImageHandler*>& UIController::CurrentGoalImageHandlers() {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<GoalImageHandler*> kNone;
  return instance ? instance->goalImageHandlers : kNone;
}

std::vector<GoalImageHandler*> UIController::FindMachingGoalHandlers(
    const ObjectHandler& part, const std::vector<GoalImageHandler*>& searchIn) {
  const ObjectType type = part.ObjectType();
  // A red Default part counts for red Default goals and for every Rainbow goal. A part of another
  // kind counts only for goals of that kind, whatever their colour.
  const bool byColour = type == ObjectType::Default || type == ObjectType::Rainbow;
  const auto* colourable = dynamic_cast<const IColorable*>(&part);
  const ColorType colour = colourable ? colourable->GetColor() : ColorType::None;
  std::vector<GoalImageHandler*> found;
  for (GoalImageHandler* goal : searchIn) {
    if (!goal) continue;
    const bool matches =
        byColour ? (goal->colorType == colour && goal->ObjectType == ObjectType::Default) ||
                       goal->ObjectType == ObjectType::Rainbow
                 : goal->ObjectType == type;
    if (matches) found.push_back(goal);
  }
  return found;
}

}  // namespace game
