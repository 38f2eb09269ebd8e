#pragma once

#include "engine/core/random.h"

#include <cstddef>
#include <vector>

namespace game {

/// A uniform pick: the element at a uniform random position of `list`, one draw. `list` must not
/// be empty.
template <class T>
const T& UniformPick(const std::vector<T>& list, engine::Random& random) {
  return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

}  // namespace game
