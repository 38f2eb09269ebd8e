#include "engine/render/renderer.h"

namespace engine {

namespace {

std::uint64_t gNextCreationOrder = 1;

std::vector<Renderer*>& List() {
  static std::vector<Renderer*> list;
  return list;
}

}  // namespace

Renderer::Renderer() : _creationOrder(gNextCreationOrder++) {}

Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayerName(other.sortingLayerName),
      sortingOrder(other.sortingOrder),
      maskInteraction(other.maskInteraction),
      overInterface(other.overInterface),
      _creationOrder(gNextCreationOrder++) {}

Renderer::~Renderer() { Leave(); }

void Renderer::OnEnable() {
  Join();
  OnRendererEnable();
}

void Renderer::OnDisable() {
  OnRendererDisable();
  Leave();
}

const std::vector<Renderer*>& Renderer::Enabled() { return List(); }

void Renderer::Join() {
  if (_listIndex >= 0) return;
  _listIndex = static_cast<int>(List().size());
  List().push_back(this);
}

// Swap-and-pop: the list has no order of its own.
void Renderer::Leave() {
  if (_listIndex < 0) return;
  std::vector<Renderer*>& list = List();
  Renderer* last = list.back();
  list[static_cast<std::size_t>(_listIndex)] = last;
  last->_listIndex = _listIndex;
  list.pop_back();
  _listIndex = -1;
}

}  // namespace engine
