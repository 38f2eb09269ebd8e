#include "engine/ui/canvas.h"

#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"
#include "engine/ui/detail/ui_layout.h"

#include <algorithm>

namespace engine {

namespace {

/// An engine's canvases in creation order, and how many it has made.
struct Canvases {
  std::vector<Canvas*> all;
  std::uint64_t made = 0;
};

Canvases& State() { return EngineContext::Current().Get<Canvases>(); }

// Stamps the canvas lists' changes in every engine, never reused, so a cached root is never
// taken for valid after a change in any of them.
std::uint64_t gRegistryVersion = 1;

}  // namespace

Canvas::Canvas() : _registry(&State().all), _creationIndex(State().made++) {
  _registry->push_back(this);
  ++gRegistryVersion;
}

Canvas::Canvas(const Canvas& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      overrideSorting(other.overrideSorting),
      _registry(&State().all),
      _creationIndex(State().made++) {
  _registry->push_back(this);
  ++gRegistryVersion;
}

Canvas::~Canvas() {
  std::erase(*_registry, this);
  ++gRegistryVersion;
  detail::UILayout::Forget(this);
}

const std::vector<Canvas*>& Canvas::All() { return State().all; }

bool Canvas::isRootCanvas() const { return !gameObject() || rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
  const GameObject* o = gameObject();
  if (!o) return const_cast<Canvas*>(this);
  // Which canvases sit above changes only when a canvas comes or goes (registry), an object
  // moves or a component is queued for removal (epoch).
  const std::uint64_t epoch = GameObject::hierarchyEpoch();
  if (_cachedRoot && _cachedRegistryVersion == gRegistryVersion && _cachedEpoch == epoch) {
    return _cachedRoot;
  }
  const Canvas* root = this;
  for (const GameObject* p = o->parent(); p; p = p->parent()) {
    if (const Canvas* c = p->GetComponent<Canvas>()) root = c;
  }
  _cachedRoot = const_cast<Canvas*>(root);
  _cachedRegistryVersion = gRegistryVersion;
  _cachedEpoch = epoch;
  return _cachedRoot;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  return detail::UILayout::RootScaleFactor(*root, detail::UILayout::ScreenSize());
}

int Canvas::effectiveSortingOrder() const {
  const Canvas* c = this;
  // The nearest canvas at or above that sorts on its own.
  for (const GameObject* o = gameObject(); o; o = o->parent()) {
    const Canvas* here = o->GetComponent<Canvas>();
    if (!here) continue;
    c = here;
    if (here->overrideSorting || here->isRootCanvas()) break;
  }
  return c->sortingOrder;
}

void Canvas::ForceUpdateCanvases() {
  detail::UILayout::Run(detail::UILayout::ScreenSize(), detail::UILayout::Reach::All);
}

}  // namespace engine
