#include "game/boosters/hammer_target.h"

#include <limits>

namespace game {

std::optional<std::size_t> ChooseHammerTarget(std::span<const HammerCandidate> candidates,
                                              engine::Vector3 marker) {
  // The search starts from the largest float, so a candidate must be strictly closer to win.
  float best = std::numeric_limits<float>::max();
  std::optional<std::size_t> closest;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const float d = (candidates[i].position - marker).SqrMagnitude();
    if (d < best) {
      best = d;
      closest = i;
    }
  }
  if (!closest) return std::nullopt;
  const std::optional<ObjectType>& part = candidates[*closest].part;
  if (!part || *part == ObjectType::Rainbow) return std::nullopt;
  return closest;
}

}  // namespace game
