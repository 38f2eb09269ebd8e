#pragma once

#include "game/pieces/inside_object_handler.h"

namespace game {

/// A plane carried inside a piece: when it has burst with its layer, one plane of the plane pool
/// takes off from where it was.
class PlaneObjectHandler final : public InsideObjectHandler {
 public:
  /// The physics part's initialisation; type `ObjectType::Plane`.
  void Init() override;
  /// The end of the burst (its star flies to the planes' spawn point), then the launch; none
  /// when every plane of the pool flies.
  void OnExecutionCompleted() override;
};

}  // namespace game
