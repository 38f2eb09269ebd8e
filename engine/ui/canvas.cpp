#include "engine/ui/canvas.h"

#include "engine/scene/game_object.h"
#include "engine/ui/detail/ui_layout.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

std::uint64_t gRegistryVersion = 1;

std::uint64_t NextCreationIndex() {
  static std::uint64_t next = 0;
  return next++;
}

}  // namespace

Canvas::Canvas() : _creationIndex(NextCreationIndex()) {
  Registry().push_back(this);
  ++gRegistryVersion;
}

Canvas::Canvas(const Canvas& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      overrideSorting(other.overrideSorting),
      _creationIndex(NextCreationIndex()) {
  Registry().push_back(this);
  ++gRegistryVersion;
}

Canvas::~Canvas() {
  std::erase(Registry(), this);
  ++gRegistryVersion;
  detail::UILayout::Forget(this);
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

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
