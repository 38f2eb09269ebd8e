/*
 * Slides a text label from where it stands to `startPos` + `changeAmount` while its colour runs
 * from `startCol` to `endCol`. Awake records the start values that the rest relies on, enabling
 * may start the movement, and disabling puts the label back. The movement is a coroutine stepped
 * once a frame, and `_movement` holds its handle so that a restart or a stop can end it.
 */
#include "game/ui/fading_text.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace game {

FadingText::FadingText(const FadingText& other)
    : engine::Component(other),
      changeAmount(other.changeAmount),
      seconds(other.seconds),
      colorStartAlpha(other.colorStartAlpha),
      startOnEnable(other.startOnEnable) {}

// Reads the start values once; a stop returns to these, not to wherever the text stood when a
// movement began.
void FadingText::Awake() {
  _text = GetComponent<engine::Text>();
  _rectTransform = GetComponent<engine::RectTransform>();
  if (!_text || !_rectTransform) {
    engine::Log::Error("FadingText on '" + name() + "': needs a " +
                       (_text ? "RectTransform" : "Text") + " on the same object; it stays still");
    // Clearing both lets StartButtonAnimation test `_rectTransform` alone and know that the text
    // is there too.
    _text = nullptr;
    _rectTransform = nullptr;
    return;
  }
  startPos = _rectTransform->anchoredPosition();
  startCol = _text->color;
  startCol.a = colorStartAlpha;
  endCol = _text->color;
  endCol.a = 1;
  _text->color = startCol;
}

void FadingText::OnEnable() {
  if (startOnEnable) StartButtonAnimation();
}

void FadingText::OnDisable() { StopButtonAnimation(); }

void FadingText::StartButtonAnimation() {
  if (!_rectTransform) return;
  isAnimationRunning = true;
  // Ends the earlier movement first, or two routines would write the position and colour each
  // frame. A restart midway moves on from the current position, but the colour begins again at
  // `startCol`.
  StopCoroutine(_movement);
  _movement = StartCoroutine(Move(_rectTransform->anchoredPosition(), startPos + changeAmount));
}

void FadingText::StopButtonAnimation() {
  if (!isAnimationRunning) return;
  isAnimationRunning = false;
  StopCoroutine(_movement);
  _movement = {};
  _rectTransform->SetAnchoredPosition(startPos);
  _text->color = startCol;
}

engine::Routine FadingText::Move(engine::Vector2 from, engine::Vector2 to) {
  float elapsed = 0;
  // With `seconds` at 0 or less the loop is skipped, which also avoids the division, and the text
  // jumps to its end.
  while (elapsed < seconds) {
    const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
    _rectTransform->SetAnchoredPosition(engine::Vector2::Lerp(from, to, t));
    _text->color = engine::Color::Lerp(startCol, endCol, t);
    elapsed += engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  // The last step in the loop falls short of the end: with `seconds` 1 and frames of 0.3 it draws
  // t = 0.9, then elapsed is 1.2 and the loop ends.
  _rectTransform->SetAnchoredPosition(to);
  _text->color = endCol;
}

}  // namespace game
