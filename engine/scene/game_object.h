#pragma once

// In this header, in order:
//   GameObject   an object of a scene: making, copying and destroying objects; name, tag and
//                layer; activity; structure versions; transform and hierarchy; components and
//                the queries for them
//   CloneMap     original -> copy while a tree is copied, for the wires
//   templates    AddComponent, the component queries, and Component's forwards to them

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;

/// An object of a scene: a name, tag and physics layer, an active flag, a transform, ordered
/// children (which it owns) and components (which it owns).
///
/// Objects are made with `GameObject::Create` or copied with `GameObject::Instantiate`, always in
/// the running engine's active scene, and removed with `GameObject::Destroy`, which takes effect at
/// the end of the frame (until then the object still answers queries but gets no more updates).
class GameObject final : public Object {
 public:
  /// Creates an empty active object under `parent` (nullptr: a root of the active scene).
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  /// Copies `original` with its whole tree, components and field values (see Component). The copy
  /// keeps the original's local transform under `parent` and is awoken when it is complete.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  /// Destroys the object with its children at the end of the frame.
  static void Destroy(GameObject* object);
  /// Removes one component at the end of the frame.
  static void Destroy(Component* component);
  /// Keeps a root object (and its tree) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool activeSelf() const { return _activeSelf; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const { return _activeInHierarchy; }
  /// Activating runs the enable steps (and Awake where it never ran) of every component that
  /// becomes active, in hierarchy order; deactivating runs the disable steps and stops the
  /// routines of the components it reaches.
  void SetActive(bool active);
  /// Destroy was called on it or an ancestor; it goes at the end of the frame.
  bool destroyPending() const { return _destroyPending; }

  /// Changes whenever an object or a component is added to this object's tree, queued for
  /// removal from it or removed, or the children of an object in it are reordered; caches of
  /// walks over the tree compare it. Never repeats, even for a new object at the same address.
  std::uint64_t structureVersion() const { return _structureVersion; }
  /// Changes whenever any object changes parent or any component is queued for removal: what a
  /// cache of facts about an object's ancestors compares.
  static std::uint64_t hierarchyEpoch();

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene* scene() const { return _scene; }

  GameObject* parent() const { return _parent; }
  /// Moves the object under `parent` (nullptr: a root of its scene) as the last child.
  /// With `worldPositionStays`, its world position, rotation and scale are kept.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  GameObject* GetChild(int index) const { return _children.at(index).get(); }
  /// Index among its siblings.
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  /// The first child with that name, or nullptr.
  GameObject* Find(const std::string& name) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  int componentCount() const { return static_cast<int>(_components.size()); }
  Component* GetComponentAt(int index) const { return _components.at(index).get(); }

  /// The first component of type T on this object.
  template <class T>
  T* GetComponent() const;
  /// On this object or its nearest ancestor that has one. By default inactive objects are
  /// skipped (an inactive object still finds components on itself when includeInactive is set).
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  /// On this object or the first descendant in hierarchy (depth-first) order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  /// Every T on this object and its descendants, in hierarchy order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// `c` as a T, or nullptr: a dynamic cast, or for a final T a quicker look at its exact type.
  template <class T>
  static T* As(Component* c);

 private:
  friend class Scene;
  friend class Runtime;
  friend class CloneMap;

  GameObject(std::string name, Scene* scene);
  void AttachComponent(std::unique_ptr<Component> component);
  Component* CopyComponent(const Component& original);
  static GameObject* CopyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                              std::vector<Component*>& copies);
  void RefreshActiveInHierarchy();
  /// Gives this object and its ancestors a new structure version.
  void TouchStructure();
  static void AdvanceHierarchyEpoch();
  void CollectActivationChanges(bool parentActive, std::vector<GameObject*>& changed);

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyPending = false;
  std::uint64_t _structureVersion;
  Scene* _scene;
  GameObject* _parent = nullptr;
  Transform _transform{this};
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

/// While a tree is copied: original object, transform or component -> its copy.
class CloneMap {
 public:
  struct Copy {
    void* object;
    std::weak_ptr<void> life;  ///< ends with the copy (a transform's with its object)
  };

  /// The copy of `original` if it belongs to the copied tree, else nullptr.
  const Copy* Find(const void* original) const {
    auto it = _map.find(original);
    return it == _map.end() ? nullptr : &it->second;
  }
  /// The copy of `original` if it belongs to the copied tree, else `original` itself.
  template <class T>
  T* Remap(T* original) const {
    if (!original) return nullptr;
    const Copy* copy = Find(static_cast<const void*>(original));
    return copy ? static_cast<T*>(copy->object) : original;
  }
  template <class T>
  Ref<T> Remap(const Ref<T>& original) const {
    return Ref<T>(Remap(original.get()));
  }
  void Add(const void* original, void* copy, std::weak_ptr<void> life) {
    _map[original] = {copy, std::move(life)};
  }

 private:
  std::unordered_map<const void*, Copy> _map;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* component = owned.get();
  component->_phases = Component::PhasesOf<T>();
  if constexpr (std::is_copy_constructible_v<T>) {
    component->_cloner = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  }
  AttachComponent(std::move(owned));
  return component;
}

template <class T>
T* GameObject::As(Component* c) {
  // A final class has no subclasses: its exact type decides, which is far quicker to ask.
  if constexpr (std::is_final_v<T>) {
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : _components) {
    if (c->_destroyPending) continue;
    if (auto* t = As<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : _components) {
    if (c->_destroyPending) continue;
    if (auto* t = As<T>(c.get())) found.push_back(t);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* o = this; o; o = o->_parent) {
    if (!includeInactive && !o->_activeInHierarchy) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : _children) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  auto walk = [&](auto&& self, const GameObject* o) -> void {
    if (!includeInactive && !o->_activeInHierarchy) return;
    for (T* t : o->GetComponents<T>()) found.push_back(t);
    for (const auto& child : o->_children) self(self, child.get());
  };
  walk(walk, this);
  return found;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
