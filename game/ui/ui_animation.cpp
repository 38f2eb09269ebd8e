/*
 * Builds a tween sequence from a list of entries whenever the element is enabled, and tears it
 * down when it is disabled. OnEnable raises OnStart, starts the completion timer, then has
 * MakeTween set each entry's start value and supply the tween to append. The timer is a coroutine
 * of its own and does not watch the sequence. Stop ends the sequence, the loose fades and the
 * timer together.
 */
#include "game/ui/ui_animation.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

#include <utility>

namespace game {

// The running state is left out on purpose: the cached rectangle transform, the sequence, the
// loose tweens and the timer belong to the other element. The copy looks up its own rectangle
// transform when it is enabled.
UIAnimation::UIAnimation(const UIAnimation& other)
    : engine::Component(other),
      Delay(other.Delay),
      Duration(other.Duration),
      IgnoreTimeScale(other.IgnoreTimeScale),
      Animations(other.Animations),
      OnStart(other.OnStart),
      OnComplete(other.OnComplete) {}

void UIAnimation::OnEnable() {
  if (_sequence.IsActive()) _sequence.Kill();
  OnStart.Raise();
  // A callback may have switched the element off again; then there is nothing to play.
  if (!isActiveAndEnabled()) return;
  if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();

  StopCoroutine(_completion);
  // With Delay 0.5, Duration 1 and three tweens without pauses, OnComplete comes at 1.5 s while
  // the sequence runs until 3.5 s.
  _completion = StartCoroutine(CompleteAfter(Delay + Duration));

  for (engine::Tween& tween : _looseTweens) tween.Kill();
  _looseTweens.clear();
  _sequence = engine::Tweens::Sequence();
  _sequence.SetUpdate(true);
  for (const AnimatedProperties& entry : Animations) {
    // MakeTween writes the start value at once, not when the entry's turn comes. With two Scale
    // entries, the second one's scaleStart is the scale that stands when this loop ends.
    if (engine::Tween tween = MakeTween(entry)) _sequence.Append(tween);
    // Added even when the entry made no tween, so an entry with nothing to animate still takes up
    // its pause.
    _sequence.AppendInterval(entry.LoopDelay);
    _sequence.SetLoops(entry.LoopCount, entry.LoopType);
    _sequence.SetDelay(Delay);
  }
}

void UIAnimation::OnDisable() { Stop(); }

void UIAnimation::ForceDisable() { Stop(); }

void UIAnimation::Stop() {
  if (_sequence.IsActive()) _sequence.Kill();
  // These fades were never appended to the sequence, so killing the sequence does not reach them.
  for (engine::Tween& tween : _looseTweens) tween.Kill();
  _looseTweens.clear();
  StopCoroutine(_completion);
  _completion = {};
}

engine::Tween UIAnimation::MakeTween(const AnimatedProperties& entry) {
  namespace Tweens = engine::Tweens;
  engine::Transform& t = transform();
  engine::Tween tween;
  switch (entry.AnimationType) {
    case AnimationType::Scale:
      t.SetLocalScale(entry.scaleStart);
      tween = Tweens::Scale(t, entry.scaleEnd, Duration);
      break;
    case AnimationType::Position:
      // Anchored coordinates depend on the anchors, so the start and the end must both use the
      // same space; the branches are not to be mixed.
      if (_rectTransform) {
        _rectTransform->SetAnchoredPosition(entry.positionStart.xy());
        tween = Tweens::AnchorPos(*_rectTransform, entry.positionEnd.xy(), Duration);
      } else {
        t.SetLocalPosition(entry.positionStart);
        tween = Tweens::LocalMove(t, entry.positionEnd, Duration);
      }
      break;
    case AnimationType::Fade: {
      engine::Tween imageFade;
      // An element may have an image, a canvas group, both or neither. With both, the group's fade
      // goes into the sequence and the image's runs beside it; with neither, the returned tween is
      // empty and the caller skips it.
      if (auto* image = GetComponent<engine::Image>()) {
        image->color.a = entry.fadeStart;
        imageFade = Tweens::Fade(*image, entry.fadeEnd, Duration);
      }
      if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = entry.fadeStart;
        tween = Tweens::Fade(*group, entry.fadeEnd, Duration);
        if (imageFade) {
          // The easing at the end of the method reaches only the returned tween, so the loose fade
          // gets its ease here.
          if (entry.EaseType) imageFade.SetEase(*entry.EaseType);
          _looseTweens.push_back(imageFade);
        }
      } else {
        tween = imageFade;
      }
      break;
    }
    case AnimationType::Rotate:
      t.SetEulerAngles(entry.startRotation);
      if (entry.useShortestRotation) {
        tween = Tweens::Rotate(t, entry.endRotation, Duration);
      } else {
        // Through the Euler angles themselves, so that 0 -> 360 turns once instead of not at all.
        engine::Transform* target = &t;
        // Copied so that the getter lambda does not depend on the entry, which is a reference into
        // the Animations vector.
        const engine::Vector3 from = entry.startRotation;
        tween =
            Tweens::To<engine::Vector3>([from] { return from; },
                                        [target](engine::Vector3 e) { target->SetEulerAngles(e); },
                                        entry.endRotation, Duration)
                .SetTarget(target, gameObject()->LifeToken());
      }
      break;
    case AnimationType::PunchScale:
      t.SetLocalScale(entry.punchScaleStart);
      tween = Tweens::PunchScale(t, entry.punchScaleEnd, Duration, entry.punchScaleVibration,
                                 entry.punchScaleElasticity);
      break;
    case AnimationType::PunchRotation:
      t.SetEulerAngles(entry.punchRotationStart);
      tween = Tweens::PunchRotation(t, entry.punchRotationEnd, Duration,
                                    entry.punchRotationVibration, entry.punchRotationElasticity);
      break;
    case AnimationType::PunchPosition:
      if (_rectTransform) {
        // The punch swings the transform about its local position: move both by the same step
        // so that it starts from the anchored position just set, before any layout pass.
        const engine::Vector2 step =
            entry.punchPositionStart.xy() - _rectTransform->anchoredPosition();
        // The step has to be taken before this write, or the difference would be gone. From anchor
        // (0, 0) to start (30, 10), a local position of (100, 50, 0) becomes (130, 60, 0) below; z
        // is kept.
        _rectTransform->SetAnchoredPosition(entry.punchPositionStart.xy());
        t.SetLocalPosition(t.localPosition() + engine::Vector3{step.x, step.y, 0});
      } else {
        t.SetLocalPosition(entry.punchPositionStart);
      }
      tween = Tweens::PunchPosition(t, entry.punchPositionEnd, Duration,
                                    entry.punchPositionVibration, entry.punchPositionElasticity);
      break;
  }
  if (tween && entry.EaseType) tween.SetEase(*entry.EaseType);
  return tween;
}

engine::Routine UIAnimation::CompleteAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  // Cleared before the callbacks run: one that disables the element leads to Stop, which then
  // finds no handle to this routine while it is still raising the event.
  _completion = {};
  OnComplete.Raise();
}

}  // namespace game
