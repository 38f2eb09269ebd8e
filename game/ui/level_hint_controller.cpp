/*
 * Shows banners for the hints that the current level introduces, one after another. Start hides
 * the banner and launches ShowHints, which waits for a held piece, collects the hints not yet
 * saved as shown, waits for the drag tutorial and then runs each hint through fade in, hold and
 * fade out. The static helpers are the conditions it polls.
 */
#include "game/ui/level_hint_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/level_manager.h"
#include "game/core/saved_value.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/interaction_controller.h"
#include "game/ui/canvas_controller.h"

#include <string>
#include <vector>

namespace game {

namespace {

constexpr const char* kTutorialKey = "Tutorial";

// Polled by WaitUntil: while there is no spawner it is false, so the wait simply goes on.
bool PieceHeld() {
  const CircleSlotManager* spawner = CircleSlotManager::Instance;
  return spawner && spawner->GetCurrentObjectHandler();
}

/// The drag tutorial is done and its panel has closed.
bool DragTutorialOver(const CanvasController& canvas) {
  // A canvas without an onboarding panel counts as having it closed.
  const bool panelShown =
      canvas.onboardingPanel && canvas.onboardingPanel->gameObject()->activeSelf();
  // A hidden panel alone is not enough; the saved switch must be on too, so a tutorial not yet
  // recorded as done holds the hints back.
  return !panelShown && SavedSwitch(kTutorialKey);
}

bool Dragging() {
  const InteractionController* interaction = InteractionController::Instance;
  return interaction && interaction->isDragging;
}

std::string KeyOf(LevelHint hint) { return std::string(LevelHintKey(hint)); }

}  // namespace

void LevelHintController::Start() {
  if (engine::GameObject* banner = hintBanner.get()) banner->SetActive(false);
  StartCoroutine(ShowHints());
}

engine::Routine LevelHintController::ShowHints() {
  co_await engine::WaitUntil{PieceHeld};  // the level has started
  CanvasController* canvas = CanvasController::instance;
  const LevelManager* levels = LevelManager::Instance;
  if (!canvas || !levels || !canvas->hasTutorial) co_return;
  std::vector<LevelHint> due;
  for (const LevelHint hint : HintsIntroducedBy(levels->GetLevels(), canvas->Level())) {
    // Hints saved as shown drop out here, before the tutorial wait, so a level with nothing new
    // ends the routine early.
    if (!SavedSwitch(KeyOf(hint))) due.push_back(hint);
  }
  if (due.empty()) co_return;
  // A fresh install that starts past the first level learns to drag first.
  co_await engine::WaitUntil{[canvas] { return DragTutorialOver(*canvas); }};

  for (const LevelHint hint : due) {
    // Saved before the banner appears, so a hint cut short by leaving the level does not come
    // again.
    engine::PlayerPrefs::SetInt(KeyOf(hint), 1);
    Show(hint);
    // Shown for a while, or until the player starts a drag.
    bool wasDragging = Dragging();
    // The time includes the fade in. Only a change from not dragging to dragging ends the hint: a
    // drag already under way when it appears must be released and a new one begun.
    for (float shown = 0; shown < showSeconds;) {
      co_await engine::NextFrame{};
      shown += engine::Time::DeltaTime();
      const bool dragging = Dragging();
      if (dragging && !wasDragging) break;
      wasDragging = dragging;
    }
    Fade(0);
    // Lets the fade out finish before the banner is switched off; the next hint starts only after
    // that.
    co_await engine::WaitForSeconds{fadeSeconds};
    if (engine::GameObject* banner = hintBanner.get()) banner->SetActive(false);
  }
}

void LevelHintController::Show(LevelHint hint) {
  if (engine::Text* text = hintText.get()) text->text = std::string(LevelHintText(hint));
  if (engine::Image* image = hintImage.get()) {
    // The hint's enum value is the index, so `hintSprites` must be filled in the order of
    // LevelHint.
    image->sprite = hintSprites[static_cast<std::size_t>(hint)];
  }
  // Made transparent before it is activated, so the banner does not flash at its old alpha.
  if (engine::CanvasGroup* group = hintGroup.get()) group->alpha = 0;
  if (engine::GameObject* banner = hintBanner.get()) banner->SetActive(true);
  Fade(1);
}

void LevelHintController::Fade(float alpha) {
  engine::CanvasGroup* group = hintGroup.get();
  if (!group) return;
  // A drag can end the hint while it is still fading in; without this, both fades would drive the
  // same alpha.
  engine::Tweens::Kill(group);
  engine::Tweens::Fade(*group, alpha, fadeSeconds);
}

}  // namespace game
