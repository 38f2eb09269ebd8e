/*
 * Looks up a graphic's rectangle and canvas anew on each call, and supplies the default hit test
 * and draw colour.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_mesh.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const {
  return gameObject() ? gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

float Graphic::canvasScaleFactor() const {
  const Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

// Only alpha takes the context's factor: colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give
// 0.2, with the other channels untouched by it.
Color Graphic::DrawColor(const detail::GraphicContext& context) const {
  return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b,
          color.a * _tint.a * context.alpha};
}

}  // namespace engine
