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

std::uint64_t NextCreationIndex() {
  static std::uint64_t next = 0;
  return next++;
}

}  // namespace

Canvas::Canvas() : _creationIndex(NextCreationIndex()) { Registry().push_back(this); }

Canvas::Canvas(const Canvas& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      overrideSorting(other.overrideSorting),
      _creationIndex(NextCreationIndex()) {
  Registry().push_back(this);
}

Canvas::~Canvas() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

bool Canvas::isRootCanvas() const {
  const GameObject* o = gameObject();
  if (!o) return true;
  for (const GameObject* p = o->parent(); p; p = p->parent()) {
    if (p->GetComponent<Canvas>()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  const GameObject* o = gameObject();
  for (const GameObject* p = o ? o->parent() : nullptr; p; p = p->parent()) {
    if (const Canvas* c = p->GetComponent<Canvas>()) root = c;
  }
  return const_cast<Canvas*>(root);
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

void Canvas::ForceUpdateCanvases() { detail::UILayout::Run(detail::UILayout::ScreenSize()); }

}  // namespace engine
