/*
 * Keeps, for the current engine context, an unordered list of enabled renderers and a count that
 * numbers renderers as they are made. Each one remembers its list and its index there, so leaving
 * needs no search.
 */
#include "engine/render/renderer.h"

#include "engine/runtime/engine_context.h"

namespace engine {

namespace {

/// An engine's enabled renderers, and how many it has made.
struct Renderers {
  std::vector<Renderer*> enabled;
  std::uint64_t made = 0;
};

Renderers& State() { return EngineContext::Current().Get<Renderers>(); }

}  // namespace

Renderer::Renderer() : _creationOrder(++State().made) {}

// The list pointer and index are left at their defaults, so a copy of an enabled renderer starts
// outside the list.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayerName(other.sortingLayerName),
      sortingOrder(other.sortingOrder),
      maskInteraction(other.maskInteraction),
      overInterface(other.overInterface),
      still(other.still),
      _creationOrder(++State().made) {}

Renderer::~Renderer() { Leave(); }

void Renderer::OnEnable() {
  Join();
  OnRendererEnable();
}

void Renderer::OnDisable() {
  OnRendererDisable();
  Leave();
}

const std::vector<Renderer*>& Renderer::Enabled() { return State().enabled; }

void Renderer::Join() {
  if (_list) return;
  _list = &State().enabled;
  _listIndex = static_cast<int>(_list->size());
  _list->push_back(this);
}

// Swap-and-pop: the list has no order of its own.
void Renderer::Leave() {
  if (!_list) return;
  Renderer* last = _list->back();
  (*_list)[static_cast<std::size_t>(_listIndex)] = last;
  // If this renderer is the last, it is written over itself and then popped.
  last->_listIndex = _listIndex;
  _list->pop_back();
  _list = nullptr;
  _listIndex = -1;
}

}  // namespace engine
