#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::Tweens {

// Tweens of user-interface components. Each has the component as its target and dies quietly
// once the component is deleted. Durations in seconds; start values are read when it starts.

/// The colour's alpha (or the group's alpha) to `alpha`.
Tween Fade(Image& image, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween Fade(Text& text, float alpha, float duration);
Tween Color(Image& image, engine::Color to, float duration);
Tween Color(Text& text, engine::Color to, float duration);
/// The fill amount.
Tween Fill(Image& image, float to, float duration);
/// The anchored position (z kept).
Tween AnchorPos(RectTransform& rect, Vector2 to, float duration);
Tween AnchorPosX(RectTransform& rect, float to, float duration);
Tween AnchorPosY(RectTransform& rect, float to, float duration);

}  // namespace engine::Tweens
