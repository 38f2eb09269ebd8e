/*
 * Draws the aiming aid for a dragged piece. At the start of a drag SetPositionY places the top end
 * and SetLineRenderer sets width, colour and mask; both do nothing once the line is enabled, so
 * the height has to be set first. After that SetPositionX moves this object sideways, while
 * SetLanding moves the line's lower end and redraws the landing outline. DisableLineRenderer
 * switches the line off, which is also what lets the set-up run again for the next piece.
 */
#include "game/play/line_renderer_handler.h"

#include "engine/core/math.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/global_variables.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/i_colorable.h"
#include "game/pieces/object_handler.h"
#include "game/play/circle_slot_manager.h"

#include <string>

namespace game {

namespace {

constexpr float kLineAlpha = 0.25f;
// Thin enough to read as an outline, so it needs more alpha than the wide line to be seen.
constexpr float kLandingOutlineAlpha = 0.45f;
// The z of both ends of the line; sharing one value keeps the line from slanting in depth.
constexpr float kLineDepth = 2;
/// A second-size circle layer's outline sits this much higher (world units).
constexpr float kCircleLayer2Raise = 0.05f;

}  // namespace

bool LineRendererHandler::IsLineShown() const { return _lineRenderer && _lineRenderer->enabled(); }

void LineRendererHandler::SetPositionY(float y) {
  // Once the line is up, its top stays where the drag began and only the lower end still moves.
  if (IsLineShown()) return;
  if (_lineRenderer) _lineRenderer->SetPosition(0, {0, y, kLineDepth});
  if (_mask) {
    engine::Transform& t = _mask->transform();
    const engine::Vector3 p = t.position();
    t.SetPosition({p.x, y, p.z});
  }
}

void LineRendererHandler::SetLineRenderer() {
  if (IsLineShown()) return;
  CircleSlotManager* slots = CircleSlotManager::Instance;
  ExplodableMultiObjectHandler* piece = slots ? slots->GetCurrentObjectHandler() : nullptr;
  ObjectHandler* first = piece ? piece->GetOuterMostObjectHandler() : nullptr;
  // Nothing has been switched on yet, so a call without a held piece leaves the set-up open for
  // the next call.
  if (!first) return;

  EnableLineRenderer(*first);
  const float s = piece->transform().localScale().x;
  if (_lineRenderer) {
    _lineRenderer->startWidth = s * first->SizeX();
    _lineRenderer->endWidth = s * first->SizeX();
  }
  // Any '2' in the object's name selects the second-size layer, so renaming such an object can
  // change the mask's height.
  const int layerIndex = first->gameObject()->name().find('2') != std::string::npos ? 2 : 1;
  // Has to come before the scaling below, which divides by the size of the sprite chosen here.
  ChangeMaskSpriteNew(piece->IsReverse(), first->ObjectShape(), layerIndex);

  if (_mask && _mask->sprite) {
    const engine::Vector2 spriteSize = _mask->sprite->size();
    if (spriteSize.x > 0 && spriteSize.y > 0) {
      // Stretches the sprite to the part's size. With s 0.5, SizeX 2 and a sprite 4 wide the x
      // scale is 0.25, and 4 * 0.25 matches the line's width of 1. The check above prevents a
      // division by zero.
      _mask->transform().SetLocalScale(
          {s * first->SizeX() / spriteSize.x, s * first->SizeY() / spriteSize.y, s});
    }
  }
}

void LineRendererHandler::EnableLineRenderer(ObjectHandler& part) {
  if (_mask) _mask->gameObject()->SetActive(true);
  // The mask is already on at this point, so it works without a line; the landing outline gets its
  // colour only when a line is wired.
  if (!_lineRenderer) return;
  _lineRenderer->SetEnabled(true);

  const auto* colorable = dynamic_cast<const IColorable*>(&part);
  const ColorType c = colorable ? colorable->GetColor() : ColorType::None;
  const auto& table = GlobalVariables::ObjectColor();
  const auto it = table.find(c);
  // Before the colour table is built the line stays white rather than vanishing.
  const engine::Color color = it != table.end() ? it->second : engine::Color::White();
  _lineRenderer->startColor = color.WithAlpha(kLineAlpha);
  _lineRenderer->endColor = color.WithAlpha(kLineAlpha);
  if (_landingOutline) {
    _landingOutline->startColor = color.WithAlpha(kLandingOutlineAlpha);
    _landingOutline->endColor = color.WithAlpha(kLandingOutlineAlpha);
  }
}

void LineRendererHandler::ChangeMaskSpriteNew(bool isReverse, ObjectShape shape, int layerIndex) {
  if (!_mask) return;
  engine::Transform& t = _mask->transform();
  // Undoes the half turn a reversed triangle leaves behind, which the next shape would otherwise
  // inherit.
  t.SetLocalEulerAngles({0, 0, 0});
  std::shared_ptr<engine::Sprite> sprite;
  switch (shape) {
    case ObjectShape::None:
      sprite = _circleMaskSprite;
      break;
    case ObjectShape::Circle:
      // The raise is relative and adds to the height SetPositionY has set; two calls without
      // setting the height in between would raise the mask by 0.1.
      if (layerIndex == 2) t.Translate({0, kCircleLayer2Raise, 0});
      sprite = _circleMaskNewSprite;
      break;
    case ObjectShape::Square:
      sprite = _squareMaskSprite;
      break;
    case ObjectShape::Triangle:
      if (isReverse) {
        t.SetLocalEulerAngles({0, 0, 180});
        sprite = _triangleReverseMaskNewSprite;
      } else {
        sprite = _triangleMaskNewSprite;
      }
      break;
  }
  // An unwired sprite keeps the mask's current one: a null sprite would hide everything masked.
  if (sprite) _mask->sprite = std::move(sprite);
}

void LineRendererHandler::SetPositionX(float x) {
  engine::Transform& t = transform();
  const engine::Vector3 p = t.position();
  t.SetPosition({x, p.y, p.z});
}

void LineRendererHandler::SetLanding(float bottomY, const std::vector<engine::Vector3>& outline) {
  // With a single point the last index would be 0, the top end that SetPositionY places.
  if (_lineRenderer && _lineRenderer->positionCount() > 1) {
    _lineRenderer->SetPosition(_lineRenderer->positionCount() - 1, {0, bottomY, kLineDepth});
  }
  if (!_landingOutline) return;
  // Fewer than three points enclose no area, and leaving here also keeps back() and front() off an
  // empty vector.
  if (outline.size() < 3) {
    HideLanding();
    return;
  }
  // The loop starts and ends halfway along an edge, where the line's two ends meet in a straight
  // run instead of leaving a notch at a corner.
  const engine::Vector3 seam = (outline.back() + outline.front()) * 0.5f;
  // Corners (0,0), (2,0), (2,2), (0,2) become six positions that begin and end at the seam (0,1).
  std::vector<engine::Vector3> loop;
  loop.reserve(outline.size() + 2);
  loop.push_back(seam);
  loop.insert(loop.end(), outline.begin(), outline.end());
  loop.push_back(seam);
  _landingOutline->SetPositions(std::move(loop));
  _landingOutline->SetEnabled(true);
}

void LineRendererHandler::HideLanding() {
  if (_landingOutline) _landingOutline->SetEnabled(false);
}

void LineRendererHandler::DisableLineRenderer() {
  if (_lineRenderer) _lineRenderer->SetEnabled(false);
  if (_mask) _mask->gameObject()->SetActive(false);
  HideLanding();
}

}  // namespace game
