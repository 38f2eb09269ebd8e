/*
 * Forwards scene requests to the runtime of the current engine context, which does the actual
 * work. With no runtime, registering or loading logs an error naming the call and does nothing
 * else, so an asynchronous load then returns a null pointer.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
Runtime* Need(const char* what) {
  Runtime* runtime = EngineContext::Current().runtime();
  if (!runtime) Log::Error(std::string("SceneManager::") + what + " called with no engine running");
  return runtime;
}
}  // namespace

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  if (Runtime* r = Need("RegisterScene"))
    r->RegisterScene(buildIndex, std::move(name), std::move(builder));
}

void SceneManager::LoadScene(int buildIndex) {
  if (Runtime* r = Need("LoadScene")) r->LoadScene(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  Runtime* r = Need("LoadSceneAsync");
  return r ? r->LoadSceneAsync(buildIndex) : nullptr;
}

// Bypasses Need, so asking with no runtime gives nullptr without logging an error.
Scene* SceneManager::GetActiveScene() {
  Runtime* r = EngineContext::Current().runtime();
  return r ? r->activeScene() : nullptr;
}

}  // namespace engine
