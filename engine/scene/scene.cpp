/*
 * Looks up roots by name, skipping those awaiting destruction; the destructor sits here because it
 * needs GameObject complete.
 */
#include "engine/scene/scene.h"

#include "engine/scene/game_object.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(const std::string& name) const {
  for (const auto& root : _roots) {
    if (root->name() == name && !root->destroyPending()) return root.get();
  }
  return nullptr;
}

}  // namespace engine
