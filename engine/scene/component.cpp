#include "engine/scene/component.h"

#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {

Component::~Component() = default;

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
