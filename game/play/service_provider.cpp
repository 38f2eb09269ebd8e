/*
 * Keeps one shared map from type to object. It holds plain pointers, so a provider must be
 * unregistered before it is destroyed.
 */
#include "game/play/service_provider.h"

#include "game/play/sprite_provider.h"

#include <iterator>

namespace game {

std::unordered_map<std::type_index, IProvidable*>& ServiceProvider::Registry() {
  static std::unordered_map<std::type_index, IProvidable*> registry;
  return registry;
}

void ServiceProvider::Unregister(const IProvidable* target) {
  auto& registry = Registry();
  for (auto it = registry.begin(); it != registry.end();) {
    // Erasing returns the following iterator, which keeps the walk valid.
    it = it->second == target ? registry.erase(it) : std::next(it);
  }
}

SpriteProvider* ServiceProvider::GetSpriteProvider() { return GetManager<SpriteProvider>(); }

}  // namespace game
