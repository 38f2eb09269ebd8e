#pragma once

#include <typeindex>
#include <unordered_map>

namespace game {

/// Marker of an object that can be registered with `ServiceProvider`.
class IProvidable {
 public:
  virtual ~IProvidable() = default;
};

class SpriteProvider;

/// The one static registry of the game: component type → its registered object.
class ServiceProvider {
 public:
  /// Registers `target` for T unless T is registered already (the first stays); returns target.
  template <class T>
  static T* Register(T* target) {
    Registry().try_emplace(std::type_index(typeid(T)), target);
    return target;
  }
  /// The object registered for T, or nullptr.
  template <class T>
  static T* GetManager() {
    auto it = Registry().find(std::type_index(typeid(T)));
    return it == Registry().end() ? nullptr : static_cast<T*>(it->second);
  }
  /// Forgets `target` wherever it is registered (a destroyed provider).
  static void Unregister(const IProvidable* target);
  /// The registered goal picture provider, or nullptr.
  static SpriteProvider* GetSpriteProvider();

 private:
  static std::unordered_map<std::type_index, IProvidable*>& Registry();
};

}  // namespace game
