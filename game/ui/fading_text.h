#pragma once

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

/// Moves its text label by `changeAmount` over `seconds` of game time while it brightens from
/// half transparent to opaque. Needs a Text and a RectTransform on its own object; without them
/// it logs one error and does nothing.
class FadingText final : public engine::Component {
 public:
  FadingText() = default;
  /// Copies the authored fields; the copy starts still and reads its own start values.
  FadingText(const FadingText& other);

  /// A movement started and has not been stopped (it stays true once the movement ends).
  bool isAnimationRunning = false;
  /// How far the text moves, canvas units.
  engine::Vector2 changeAmount{};
  float seconds = 1;
  /// The alpha the text starts at.
  float colorStartAlpha = 0.5f;
  /// Start moving each time the element becomes active.
  bool startOnEnable = true;
  /// Set when created: the anchored position, and the text's colour with alpha
  /// `colorStartAlpha` and with alpha 1.
  engine::Vector2 startPos{};
  engine::Color startCol{};
  engine::Color endCol{};

  /// Moves from the current anchored position to `startPos` + `changeAmount`. Only while active.
  void StartButtonAnimation();
  /// If running: stops and puts the text back at `startPos` in `startCol`.
  void StopButtonAnimation();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Move(engine::Vector2 from, engine::Vector2 to);

  engine::Text* _text = nullptr;
  engine::RectTransform* _rectTransform = nullptr;
  engine::RoutineHandle _movement;
};

}  // namespace game
