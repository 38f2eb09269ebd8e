/*
 * Holds the part of a component that depends on its object and the current runtime: state queries,
 * enabling, routines and the wires of copies. When a tree is copied, AdoptWiresOf runs on each new
 * component first, and RemapWires follows once the whole tree exists.
 */
#include "engine/scene/component.h"

#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/wire.h"

namespace engine {

Component::~Component() = default;

// Finds each wire by its byte offset: one 48 bytes into the original lies 48 bytes into the copy.
// Both must therefore be of the same concrete type.
void Component::AdoptWiresOf(const Component& original) {
  const auto* from = reinterpret_cast<const char*>(&original);
  auto* to = reinterpret_cast<char*>(this);
  for (const detail::WireBase* wire = original._wires; wire; wire = wire->_next) {
    auto* mine =
        reinterpret_cast<detail::WireBase*>(to + (reinterpret_cast<const char*>(wire) - from));
    if (mine->_owner == this) continue;  // the copy constructor made it with its owner
    mine->_owner = this;
    mine->_next = _wires;
    _wires = mine;
  }
}

void Component::RemapWires(const CloneMap& map) {
  for (detail::WireBase* wire = _wires; wire; wire = wire->_next) wire->Remap(map);
}

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(const std::string& tag) const { return _gameObject->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
  return _enabled && _awake && _gameObject && _gameObject->activeInHierarchy();
}

bool Component::destroyPending() const {
  return _destroyPending || (_gameObject && _gameObject->destroyPending());
}

// On an inactive object only the flag changes; Activate reads it when the object becomes active.
// Disabling calls OnDisable but leaves the routines running.
void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  Runtime* runtime = EngineContext::Current().runtime();
  if (!runtime || !_gameObject || !_gameObject->activeInHierarchy()) return;
  if (enabled) {
    runtime->Activate(this);
  } else if (_enableCalled) {
    _enableCalled = false;
    OnDisable();
  }
}

// Returns an empty handle, without running the routine, if the object is inactive or the component
// is pending destruction. A disabled component may still start one.
RoutineHandle Component::StartCoroutine(Routine routine) {
  Runtime* runtime = EngineContext::Current().runtime();
  if (!runtime || !_gameObject || !_gameObject->activeInHierarchy() || _destroyPending) return {};
  return runtime->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (Runtime* runtime = EngineContext::Current().runtime()) runtime->routines().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (Runtime* runtime = EngineContext::Current().runtime()) runtime->routines().StopAll(this);
}

}  // namespace engine
