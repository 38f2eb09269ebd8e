#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

/// A field of a component that points at other parts of the scene. Made with its owner and its
/// field name (`Required<Image> icon{this, "icon"};`), it registers with the owner; when the
/// owner is copied with its object, the engine registers the copied field with the copy (the
/// copy constructor does not see the new owner) and points it into the copied tree. A wire is a
/// direct member of its component (or of a member struct): it sits at the same place in every
/// copy.
class WireBase {
 public:
  /// The field's name, as given to the constructor.
  const char* fieldName() const { return _name; }
  /// The component it belongs to; nullptr for a copy made outside a component copy.
  Component* owner() const { return _owner; }

 protected:
  WireBase(Component* owner, const char* name);
  /// Same field name; belongs to no component until the engine registers it with a copy.
  WireBase(const WireBase& other) : _name(other._name) {}
  /// Keeps its own owner and name: assigning a wire changes what it points at only.
  WireBase& operator=(const WireBase&) { return *this; }
  ~WireBase() = default;

  /// Points the field at the copies of targets inside the copied tree; others stay.
  virtual void Remap(const CloneMap& map) = 0;

 private:
  friend class engine::Component;

  Component* _owner = nullptr;
  const char* _name;
  WireBase* _next = nullptr;  ///< the owner's next wire
};

/// One weak target: what Required and Optional share.
class TargetWire : public WireBase {
 protected:
  using WireBase::WireBase;
  TargetWire(const TargetWire& other)
      : WireBase(other), _target(other._target), _life(other._life) {}
  TargetWire& operator=(const TargetWire& other) {
    Set(other._target, other._life);
    return *this;
  }

  /// The target while it lives, else nullptr.
  void* Live() const { return _life.expired() ? nullptr : _target; }
  void Set(void* target, std::weak_ptr<void> life) {
    _target = target;
    _life = std::move(life);
  }
  /// The first time only: logs "<object>: <Component>.<field> is not wired".
  void ReportMissing() const;
  void Remap(const CloneMap& map) override;

 private:
  void* _target = nullptr;
  std::weak_ptr<void> _life;
  mutable bool _reported = false;
};

/// What ends with `target`: its own life, or its object's for a transform.
template <class T>
std::weak_ptr<void> LifeOf(T* target) {
  if (!target) return {};
  if constexpr (std::is_base_of_v<Object, T>) {
    return target->LifeToken();
  } else {
    static_assert(std::is_same_v<std::remove_const_t<T>, Transform>,
                  "a wire points at an engine object or a transform");
    return target->gameObject()->LifeToken();
  }
}

}  // namespace detail

/// A wired reference: weak like `Ref` (null once the target is deleted), named, and pointed into
/// the copied tree when its component is copied with its object. With `kRequired`, reading a
/// missing target (`get`, `->`, `*`) logs once that the field is not wired; testing it
/// (`if (wire)`, `wire == p`) never logs. Use `Required<T>` and `Optional<T>`.
template <class T, bool kRequired>
class Wire final : public detail::TargetWire {
 public:
  Wire(Component* owner, const char* name) : TargetWire(owner, name) {}
  Wire(const Wire& other) = default;
  Wire& operator=(const Wire& other) = default;
  /// Needs T complete: the wire takes the target's life token.
  Wire& operator=(T* target) {
    Set(const_cast<std::remove_const_t<T>*>(target), detail::LifeOf(target));
    return *this;
  }

  T* get() const {
    if (void* target = Live()) return static_cast<T*>(target);
    if constexpr (kRequired) ReportMissing();
    return nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return Live() != nullptr; }
  bool operator==(const T* other) const { return Live() == other; }
};

/// A wire the component needs: reading it unwired logs the object, component and field once.
template <class T>
using Required = Wire<T, true>;
/// A wire that may stay empty: reading it unwired gives nullptr quietly.
template <class T>
using Optional = Wire<T, false>;

/// A list of wired parts, pointed into the copied tree when its component is copied with its
/// object. Its items are plain pointers (a list wires parts of its own object's tree, which go
/// with it); otherwise it is a `std::vector<T*>`.
template <class T>
class WireList final : public detail::WireBase, public std::vector<T*> {
 public:
  WireList(Component* owner, const char* name) : WireBase(owner, name) {}
  WireList(const WireList& other) = default;
  WireList& operator=(const WireList& other) = default;
  using std::vector<T*>::operator=;

 private:
  void Remap(const CloneMap& map) override {
    for (T*& item : *this) item = map.Remap(item);
  }
};

}  // namespace engine
