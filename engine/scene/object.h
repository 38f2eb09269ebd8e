#pragma once

#include <memory>

namespace engine {

/// Base of everything that lives in a scene (objects and components). Each carries a life token
/// that expires when it is deleted, so that weak references (`Ref`) and tweens can tell that
/// their target is gone.
class Object {
 public:
  Object() = default;
  /// A copy is a new object with a life of its own.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  std::weak_ptr<void> LifeToken() const { return _life; }

 private:
  std::shared_ptr<void> _life = std::make_shared<char>(0);
};

/// A weak reference to an engine object: reads as null once the object has been deleted.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object)  // NOLINT: converts from a plain pointer like any reference
      : _object(object), _life(object ? object->LifeToken() : std::weak_ptr<void>{}) {}

  T* get() const { return _life.expired() ? nullptr : _object; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* _object = nullptr;
  std::weak_ptr<void> _life;
};

}  // namespace engine
