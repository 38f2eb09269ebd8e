#pragma once

#include "engine/core/random.h"
#include "game/core/vocabulary.h"

#include <cstddef>
#include <optional>
#include <span>

namespace game {

/// The most planes one press of the plane booster launches (`ExplodablePlaneCount`).
inline constexpr int kExplodablePlaneCount = 10;

/// A piece planes can fly to: one that still has an active outermost coloured part.
struct PlanePiece {
  ColorType outerColour = ColorType::None;  ///< the colour of that outermost part
  bool outerTargeted = false;               ///< a plane already flies to that part (`isTarget`)
  int activeColouredParts = 0;              ///< its coloured parts still on the board
  int plates = 0;                           ///< its wooden plates
};

/// A goal icon as the planes read it.
struct PlaneGoal {
  ObjectType objectType = ObjectType::Default;
  ColorType colorType = ColorType::None;
  bool isCompleted = false;
};

/// How many planes a press launches: one for every coloured part and every wooden plate of the
/// targetable pieces, at most kExplodablePlaneCount. The wave stops early when nothing targetable
/// is left between two launches.
int PlaneWaveSize(std::span<const PlanePiece> pieces);

/// `GetRandomMultiObject`: a uniformly random piece among those whose outermost colour is the
/// colour of an open goal of plain layers (`ObjectType::Default`), or among all of them when none
/// is; none when there are no pieces.
std::optional<std::size_t> GetRandomMultiObject(std::span<const PlanePiece> pieces,
                                                std::span<const PlaneGoal> goals,
                                                engine::Random& random);

/// What a plane without a live target does this frame.
enum class PlaneRetarget {
  Take,          ///< flies to the chosen piece's outermost part and marks it as targeted
  Wait,          ///< the drawn part is already targeted: keeps its old target, draws next frame
  ReturnToPool,  ///< nothing targetable: drops its old mark, bursts where it is, goes back
};

struct PlaneTargetChoice {
  PlaneRetarget action = PlaneRetarget::ReturnToPool;
  std::size_t piece = 0;  ///< the drawn piece (Take and Wait)
};

/// A plane's new target: a draw by GetRandomMultiObject, never a part another plane flies to.
PlaneTargetChoice ChoosePlaneTarget(std::span<const PlanePiece> pieces,
                                    std::span<const PlaneGoal> goals, engine::Random& random);

}  // namespace game
