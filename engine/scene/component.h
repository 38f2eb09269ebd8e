#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/object.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;
class CloneMap;
class Collider2D;
struct Collision2D;

namespace detail {
class WireBase;
}

/// A behaviour attached to a GameObject. The engine calls the lifecycle steps in a fixed order:
///   Awake      once, when the component first belongs to an active hierarchy (for a loaded
///              scene or a copied tree: after every object of it exists)
///   OnEnable   after Awake, and whenever the component becomes active and enabled again
///   Start      once, before the first FixedUpdate or Update it receives
///   FixedUpdate each fixed step (0.02 s of game time), before the physics step
///   Update, LateUpdate once a frame, around the routines and tweens
///   OnDisable  whenever it stops being active and enabled (its routines stop on deactivation)
///   OnDestroy  when it (or its object) is destroyed at the end of the frame, if it was awake
/// The templated queries are defined in game_object.h, which users of components include.
/// Components are added with `GameObject::AddComponent<T>()`; a component copied with its object
/// uses T's copy constructor, then its wires (wire.h) point into the copied tree.
class Component : public Object {
 public:
  Component() = default;
  /// Copies the enabled flag only; the engine state of the copy starts fresh.
  Component(const Component& other) : Object(other), _enabled(other._enabled) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject* gameObject() const { return _gameObject; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, awake, and on an object active in its hierarchy.
  bool isActiveAndEnabled() const;
  /// Destroy was called on it (or its object); it goes at the end of the frame.
  bool destroyPending() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  /// Starts a routine owned by this component: it runs at once up to its first wait.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

  /// Physics reports, delivered after the physics step to the components of the object whose
  /// collider (or rigid body) took part; never from inside the physics engine.
  virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
  virtual void OnCollisionStay2D(const Collision2D& collision) { (void)collision; }
  virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
  virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
  virtual void OnTriggerStay2D(Collider2D* other) { (void)other; }
  virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }

 private:
  friend class GameObject;
  friend class Runtime;
  friend class detail::WireBase;

  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  /// The per-frame steps a class overrides: the runtime visits a component only in those.
  enum Phase : std::uint8_t {
    kFixedUpdatePhase = 1,
    kUpdatePhase = 2,
    kLateUpdatePhase = 4,
    kAllPhases = 7
  };
  template <class T>
  static constexpr std::uint8_t PhasesOf();

  /// Registers the wires of this copy that its copy constructor made from `original`'s: each
  /// sits at the same place in both.
  void AdoptWiresOf(const Component& original);
  void RemapWires(const CloneMap& map);

  GameObject* _gameObject = nullptr;
  detail::WireBase* _wires = nullptr;  ///< the wires registered with it, last first
  Cloner _cloner = nullptr;
  std::uint64_t _sequence = 0;  ///< registration order, for Start order
  std::uint8_t _phases = kAllPhases;
  bool _startDormant = false;  ///< waits for Start, out of the pending list until activated
  bool _enabled = true;
  bool _awake = false;
  bool _started = false;
  bool _enableCalled = false;  ///< OnEnable ran and OnDisable has not yet
  bool _destroyPending = false;
  bool _destroyed = false;  ///< OnDestroy ran
};

namespace detail {
// `&T::Step` names Component's own step only when no class on the way overrides it; an
// overload set or a hidden step does not satisfy these, so such a class is visited.
template <class T>
concept InheritsFixedUpdate = requires {
  { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
  { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
  { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};
}  // namespace detail

template <class T>
constexpr std::uint8_t Component::PhasesOf() {
  std::uint8_t phases = 0;
  if constexpr (!detail::InheritsFixedUpdate<T>) phases |= kFixedUpdatePhase;
  if constexpr (!detail::InheritsUpdate<T>) phases |= kUpdatePhase;
  if constexpr (!detail::InheritsLateUpdate<T>) phases |= kLateUpdatePhase;
  return phases;
}

}  // namespace engine
