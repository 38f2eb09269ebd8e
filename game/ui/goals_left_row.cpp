/*
 * Lists the goals that are still open and pairs them by position with the entry components below
 * this object. The entries are gathered on enable, then Sync runs at once and again in each
 * LateUpdate, so pictures and counts follow the live goals. No goal state is stored here.
 */
#include "game/ui/goals_left_row.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/goal_image_handler.h"
#include "game/play/ui_controller.h"

#include <algorithm>
#include <string>

namespace game {

int GoalsLeftRow::ShownCount() const {
  // Counts the entries' own active flags, which Sync sets, so the result is that of the last Sync.
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const auto* e) {
    return e->gameObject()->activeSelf();
  }));
}

void GoalsLeftRow::OnEnable() {
  _entries = gameObject()->GetComponentsInChildren<GoalLeftEntry>(true);
  Sync();
}

void GoalsLeftRow::LateUpdate() { Sync(); }

void GoalsLeftRow::Sync() {
  std::vector<const GoalImageHandler*> left;
  // Without a UI controller the list stays empty and every entry hides.
  if (const UIController* ui = UIController::instance) {
    for (const GoalImageHandler* goal : ui->goalImageHandlers) {
      if (goal && !goal->isCompleted && goal->CurrentValue() > 0) left.push_back(goal);
    }
  }
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    GoalLeftEntry& entry = *_entries[i];
    // With 2 open goals and 3 entries, entries 0 and 1 show and entry 2 hides. When a goal is met,
    // the ones after it move up an entry.
    const bool shown = i < left.size();
    // Switches only on a change, since this runs every frame.
    if (entry.gameObject()->activeSelf() != shown) entry.gameObject()->SetActive(shown);
    if (!shown) continue;
    const GoalImageHandler& goal = *left[i];
    if (engine::Image* picture = entry.picture.get()) {
      // A bar goal shows an interface picture, a chained goal a sprite in the layout.
      if (goal.goalImage) {
        picture->sprite = goal.goalImage->sprite;
        picture->color = goal.goalImage->color;
      } else if (goal._chainGoalImage) {
        picture->sprite = goal._chainGoalImage->sprite;
        picture->color = goal._chainGoalImage->color;
      }
    }
    const std::string count = std::to_string(goal.CurrentValue());
    engine::Text* label = entry.count.get();
    // The text is written only when the number differs, so an unchanged count does not touch the
    // label.
    if (label && label->text != count) label->text = count;
  }
}

}  // namespace game
