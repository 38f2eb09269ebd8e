#pragma once

#include "engine/core/math.h"
#include "game/core/vocabulary.h"

#include <cstddef>
#include <optional>
#include <span>

namespace game {

/// A collider under the hammer marker, as the strike looks at it.
struct HammerCandidate {
  engine::Vector3 position;  ///< the position of the collider's object
  /// The `objectType` of the piece part on the collider's object or its nearest ancestor; none
  /// when there is no part above it (a wall, the floor).
  std::optional<ObjectType> part;
};

/// The candidate the hammer strikes, by index: the one closest to `marker` by squared distance
/// in x, y and z, the earlier winning a tie. Only the closest counts: when it has no piece part
/// or its part is a colour ball, nothing is struck (and the hammer stays armed), even when a
/// farther candidate has a part.
std::optional<std::size_t> ChooseHammerTarget(std::span<const HammerCandidate> candidates,
                                              engine::Vector3 marker);

/// A struck rock or wood obstacle bursts alone; any other part takes its whole piece with it.
inline bool StrikesAlone(ObjectType part) {
  return part == ObjectType::Rock || part == ObjectType::Box;
}

}  // namespace game
