/*
 * Builds the path's items once in `Awake`, numbers them whenever the component is enabled, and
 * plays the advance after a win as a routine. The code relies on fixed positions: item 0 lies
 * behind, item 1 has the focus and item 2 receives it. The animation does not renumber anything,
 * so the items keep the numbers of the last `ShowStageLevelObjects` while the focus moves.
 */
#include "game/ui/main_menu_manager.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/stage_level_handler.h"

namespace game {
namespace {

constexpr float kStartPathAlpha = 0.3f;
constexpr float kPauseSeconds = 0.2f;
constexpr float kFillSeconds = 0.7f;
constexpr float kScrollSeconds = 1;
// An absolute anchored position, not an offset from where the content stands.
constexpr float kScrolledY = -740;

void SetAlpha(engine::Image* image, float alpha) {
  if (image) image->color.a = alpha;
}

void SetFill(engine::Image* image, float amount) {
  if (image) image->fillAmount = amount;
}

}  // namespace

void MainMenuManager::ShowStageLevelObjects() {
  CanvasController* canvas = CanvasController::instance;
  if (!canvas) return;
  const int currentLevel = canvas->CurrentLevel();
  const int level = canvas->Level();
  for (int i = 0; i < static_cast<int>(stageLevelHandlerList.size()); ++i) {
    if (StageLevelHandler* item = stageLevelHandlerList[i]) {
      // The two counters part once the level list loops: with `CurrentLevel()` 12 and `Level()` 3,
      // item 2 gets 14 and 5.
      item->SetLevelObject(i + currentLevel, i == 1, i == 0, i + level);
    }
  }
  // Restores the full alpha and fill that `StartAnimationInLevelCompleted` takes from this
  // segment.
  if (StageLevelHandler* first = Item(0)) {
    SetAlpha(first->pathImage.get(), 1);
    SetFill(first->pathFillingImage.get(), 1);
  }
}

void MainMenuManager::StartAnimationInLevelCompleted() {
  // The animation is this component's routine; a hidden menu numbers the new path when it
  // shows, and must not be left with its start button hidden.
  if (!isActiveAndEnabled()) return;
  if (StageLevelHandler* first = Item(0)) {
    SetAlpha(first->pathImage.get(), kStartPathAlpha);
    SetFill(first->pathFillingImage.get(), 0);
  }
  if (engine::Button* start = startButton.get()) start->gameObject()->SetActive(false);
  // The flag is cleared here but given to item 2 only after the scroll, so neither item has it
  // while the path moves.
  if (StageLevelHandler* played = Item(1)) played->hasFocus = false;
  StartCoroutine(LevelCompletedAnimation());
}

engine::Routine MainMenuManager::LevelCompletedAnimation() {
  _isAnimationCompleted = false;
  co_await engine::WaitForSecondsRealtime{kPauseSeconds};

  // Marks the stretch in which `OnDisable` has tweens to kill; cleared after the scroll.
  hasAnimation = true;
  // The tweens are polled: a wait condition capturing a tween crashes when the routine's frame
  // is freed (g++ 12).
  StageLevelHandler* played = Item(1);
  if (engine::Image* segment = played ? played->pathFillingImage.get() : nullptr) {
    engine::Tween fill = engine::Tweens::Fill(*segment, 1, kFillSeconds);
    // Unscaled time is essential: with game time stopped, a scaled tween would stay active and the
    // loop below would not end.
    fill.SetEase(engine::Ease::InQuad).SetUpdate(true);
    while (fill.IsActive()) co_await engine::NextFrame{};
  }

  if (StageLevelHandler* next = Item(2)) next->ShowFocusObject(true);
  if (played) played->ShowFocusObject(false);
  co_await engine::WaitForSecondsRealtime{kPauseSeconds};

  if (engine::RectTransform* content = scrollRect.get()) {
    engine::Tween scroll = engine::Tweens::AnchorPosY(*content, kScrolledY, kScrollSeconds);
    // `OutBack` overshoots, so the content briefly passes -740 before it settles there.
    scroll.SetEase(engine::Ease::OutBack).SetUpdate(true);
    while (scroll.IsActive()) co_await engine::NextFrame{};
  }

  if (StageLevelHandler* next = Item(2)) next->hasFocus = true;
  if (played) played->DecreaseOpacity();
  hasAnimation = false;
  if (engine::Button* start = startButton.get()) start->gameObject()->SetActive(true);
  _isAnimationCompleted = true;
}

void MainMenuManager::Awake() {
  instance = this;
  engine::GameObject* prefab = stageLevelPrefab.get();
  engine::Transform* container = stageLevelContainer.get();
  if (!prefab || !container) return;
  for (int i = 0; i < stageLevelCount; ++i) {
    engine::GameObject* copy = engine::GameObject::Instantiate(*prefab, container->gameObject());
    copy->SetActive(true);
    // A copy without a handler is not listed, so later items move up one index.
    if (auto* item = copy->GetComponentInChildren<StageLevelHandler>(true)) {
      stageLevelHandlerList.push_back(item);
    }
  }
}

void MainMenuManager::OnEnable() { ShowStageLevelObjects(); }

void MainMenuManager::OnDisable() {
  if (!hasAnimation) return;
  // The tween handles are locals of the routine, so the tweens are killed through their targets
  // instead.
  if (StageLevelHandler* played = Item(1); played && played->pathFillingImage) {
    engine::Tweens::Kill(played->pathFillingImage.get());
  }
  if (scrollRect) engine::Tweens::Kill(scrollRect.get());
  StopAllCoroutines();
}

void MainMenuManager::OnDestroy() {
  // Leaves `instance` alone if another manager has published itself since.
  if (instance == this) instance = nullptr;
}

StageLevelHandler* MainMenuManager::Item(int index) const {
  // Lets callers ask for items 0 to 2 on a shorter path: with two stages `Item(2)` is nullptr and
  // its step is skipped.
  if (index < 0 || index >= static_cast<int>(stageLevelHandlerList.size())) return nullptr;
  return stageLevelHandlerList[index];
}

}  // namespace game
