/*
 * Creates the desktop SDK on a lasting root object and reports its start from a posted task, so a
 * caller can still subscribe to `onInitialized` after Initialize returns.
 */
#include "engine/platform/publisher_sdk.h"

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {

DesktopPublisherSdk* DesktopPublisherSdk::Create() {
  GameObject* object = GameObject::Create("Publisher SDK");
  auto* sdk =
      object->AddComponent<DesktopPublisherSdk>(EngineContext::Current().runtime()->mainThread());
  GameObject::DontDestroyOnLoad(object);
  return sdk;
}

void DesktopPublisherSdk::Initialize() {
  if (_started) return;
  // Set at the call, unlike `_initialized`, so a second call before the drain does not post a
  // second report.
  _started = true;
  _poster.Post([this] {
    _initialized = true;
    Log::Info("publisher SDK: started");
    onInitialized.Raise();
  });
}

}  // namespace engine
