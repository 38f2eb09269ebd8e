/*
 * Keeps the current engine context's list of enabled masks, and works out a mask's world box and
 * which renderers it limits. Enabling remembers in `_list` the list that was joined; disabling and
 * destruction both leave through that pointer, so removal does not depend on which context is
 * current by then.
 */
#include "engine/render/sprite_mask.h"

#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"

#include <algorithm>

namespace engine {

namespace {

/// An engine's enabled masks.
struct Masks {
  std::vector<SpriteMask*> enabled;
};

std::vector<SpriteMask*>& List() { return EngineContext::Current().Get<Masks>().enabled; }

}  // namespace

SpriteMask::~SpriteMask() { Leave(); }

Bounds SpriteMask::bounds() const {
  const Vector3 position = transform().position();
  if (!sprite) return Bounds(position, {});
  Vector2 corners[4];
  SpriteCorners(*sprite, WorldFrame::Of(transform()), corners);
  Bounds box(Vector3{corners[0].x, corners[0].y, position.z}, {});
  for (const Vector2& c : corners) box.Encapsulate(Vector3{c.x, c.y, position.z});
  return box;
}

bool SpriteMask::Affects(const Renderer& renderer) const {
  if (!isCustomRangeActive) return true;
  // Exclusive below, inclusive above: with back 0 and front 5, orders 1 to 5 match and 0 does not.
  return renderer.sortingOrder > backSortingOrder && renderer.sortingOrder <= frontSortingOrder;
}

void SpriteMask::OnEnable() {
  // A repeated enable changes nothing, so a mask is listed once.
  if (_list) return;
  _list = &List();
  _list->push_back(this);
}

void SpriteMask::OnDisable() { Leave(); }

void SpriteMask::Leave() {
  if (!_list) return;
  std::erase(*_list, this);
  _list = nullptr;
}

const std::vector<SpriteMask*>& SpriteMask::Enabled() { return List(); }

}  // namespace engine
