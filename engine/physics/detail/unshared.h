#pragma once

// Fields of physics components that a copied component must not share: the world's record of
// the original, and its serial id.

#include <cstdint>

namespace engine::detail {

/// A pointer to engine-side state that a copied component does not share: a copy starts null.
template <class T>
class Unshared {
 public:
  Unshared() = default;
  Unshared(const Unshared&) {}
  Unshared& operator=(const Unshared&) { return *this; }

  T* get() const { return _p; }
  T* operator->() const { return _p; }
  explicit operator bool() const { return _p != nullptr; }
  void reset(T* p = nullptr) { _p = p; }

 private:
  T* _p = nullptr;
};

/// A process-wide serial number in creation order; a copy draws a new one.
class SerialId {
 public:
  SerialId() : _value(++_last) {}
  SerialId(const SerialId&) : SerialId() {}
  SerialId& operator=(const SerialId&) { return *this; }
  std::uint64_t value() const { return _value; }

 private:
  static inline std::uint64_t _last = 0;
  std::uint64_t _value;
};

}  // namespace engine::detail
