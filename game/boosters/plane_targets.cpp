/*
 * Decides how many planes a wave launches and which piece a plane goes for, working only on plain
 * descriptions of the board. ChoosePlaneTarget makes one draw through GetRandomMultiObject and
 * turns it into an action that the caller carries out.
 */
#include "game/boosters/plane_targets.h"

#include <algorithm>
#include <vector>

namespace game {

int PlaneWaveSize(std::span<const PlanePiece> pieces) {
  int targets = 0;
  for (const PlanePiece& p : pieces) targets += p.activeColouredParts + p.plates;
  // Three pieces with four coloured parts and one plate each give 15, cut to 10; no pieces give 0.
  return std::min(targets, kExplodablePlaneCount);
}

std::optional<std::size_t> GetRandomMultiObject(std::span<const PlanePiece> pieces,
                                                std::span<const PlaneGoal> goals,
                                                engine::Random& random) {
  if (pieces.empty()) return std::nullopt;
  const auto wanted = [&](ColorType colour) {
    return std::any_of(goals.begin(), goals.end(), [&](const PlaneGoal& g) {
      return !g.isCompleted && g.objectType == ObjectType::Default && g.colorType == colour;
    });
  };
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (wanted(pieces[i].outerColour)) candidates.push_back(i);
  }
  // Both branches return an index into pieces: candidates stores such indices, not positions of
  // its own.
  if (candidates.empty()) {
    return static_cast<std::size_t>(random.Range(0, static_cast<int>(pieces.size())));
  }
  return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

PlaneTargetChoice ChoosePlaneTarget(std::span<const PlanePiece> pieces,
                                    std::span<const PlaneGoal> goals, engine::Random& random) {
  const std::optional<std::size_t> drawn = GetRandomMultiObject(pieces, goals, random);
  if (!drawn) return {PlaneRetarget::ReturnToPool};
  // There is no second draw, so a targeted piece means Wait even when others are free.
  if (pieces[*drawn].outerTargeted) return {PlaneRetarget::Wait, *drawn};
  return {PlaneRetarget::Take, *drawn};
}

}  // namespace game
