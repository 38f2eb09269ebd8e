#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

/// Folds values into one number (FNV-1a over their bytes): a key that changes when something
/// drawn changes, to tell a picture worth keeping from one to draw again.
class DrawKey {
 public:
  /// `value` must have no padding bytes (numbers, pointers, the math types).
  template <class T>
  DrawKey& Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (const unsigned char b : bytes) _value = (_value ^ b) * kPrime;
    return *this;
  }
  std::uint64_t value() const { return _value; }

 private:
  static constexpr std::uint64_t kPrime = 0x100000001b3ull;
  std::uint64_t _value = 0xcbf29ce484222325ull;
};

}  // namespace engine
