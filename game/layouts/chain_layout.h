#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/core/level.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class AdditionalGoalObstacleController;

/// The pieces of a chain as the chain generator lays them out, from the first end piece on:
/// links 0.2 and 0.25 apart in turn, the last end 0.25 after the last link.
struct ChainPlan {
  /// Distance of each piece from the first end along the chain, world units: the first end
  /// (0), every link, the last end.
  std::vector<float> along;
  /// The link template of each link (0 or 1): entry 1 for the odd chain positions, entry 0 for
  /// the even ones.
  std::vector<int> linkTemplates;
  /// The link the lock hangs under: ⌊links ÷ 2⌋.
  int lockLink = 0;

  /// The chain's length from end to end.
  float length() const { return along.back(); }
};

/// The fewest pieces a chain has, both ends included.
inline constexpr int kMinChainCount = 4;

/// The plan of a chain of `chainCount` pieces, both ends included (kMinChainCount or more).
ChainPlan PlanChain(int chainCount);

/// How far below its link the lock hangs, world units.
inline constexpr float kLockDrop = 0.85f;
/// Half the height of the lock's body, which is centred on the lock.
inline constexpr float kLockHalfHeight = 0.36f;

/// Where each piece of a chain hanging slack from `from` to `to` lies, and the direction the
/// chain runs there (degrees counter-clockwise): the pieces at `along` on a curve of the chain's
/// length that sags under the straight line between the ends (straight when it is no longer
/// than their distance).
struct ChainPose {
  engine::Vector2 position;
  float angle = 0;
};
std::vector<ChainPose> HangChain(engine::Vector2 from, engine::Vector2 to,
                                 const std::vector<float>& along);

/// The templates chains are made of, built by the scene: each link and end piece carries a
/// body, its spring joints (two on a link, one on an end) and, as its first child, its capsule
/// collider; the lock carries a body, the hinge it hangs by (its anchor `kLockDrop` above it)
/// and the chained goal icon.
class ChainTemplates final : public engine::Component {
 public:
  engine::Required<engine::GameObject> _firstChainPrefab{this, "_firstChainPrefab"};
  engine::Required<engine::GameObject> _lastChainPrefab{this, "_lastChainPrefab"};
  /// The two alternating link templates.
  engine::WireList<engine::GameObject> _chainPrefabs{this, "_chainPrefabs"};
  engine::Required<engine::GameObject> _goalLockPrefab{this, "_goalLockPrefab"};
};

/// Connects a chain's pieces by their spring joints: the first end's to link 0; each link's
/// first to the piece before it and its second to the piece after it; the last end's to the
/// last link. Each spring joins the points a quarter of the way from each piece towards the
/// other, at the distance they are placed at.
void SetJoints(engine::GameObject& firstChain, const std::vector<engine::GameObject*>& chainParts,
               engine::GameObject& lastChain);

/// Makes every chain of `chains` under `layoutRoot` from `templates`: an object
/// "ChainsPartWithLock" with its AdditionalGoalObstacleController, its pieces under a child
/// "Chain" (its `chainParent`), the end pieces fixed at `from` and `to`, and its lock. Place them
/// while `layoutRoot` is inactive, so that the chains set themselves up when the layout wakes.
/// Returns the controllers in the order of `chains` (null for a chain of fewer than
/// kMinChainCount pieces, which is left out with an error line).
std::vector<AdditionalGoalObstacleController*> PlaceChains(const std::vector<LayoutChain>& chains,
                                                           engine::GameObject& layoutRoot,
                                                           const ChainTemplates* templates);

}  // namespace game
