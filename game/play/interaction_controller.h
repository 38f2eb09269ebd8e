#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/wire.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class EventManager;
class ExplodableMultiObjectHandler;
class LineRendererHandler;
class PhysicsRelatedObjectHandler;

/// Aim and drop: moves the held piece toward the finger within the container's borders, draws
/// the aim line down to where the piece would land and drops the piece on release. One live
/// instance.
class InteractionController final : public engine::Component {
 public:
  static inline InteractionController* Instance = nullptr;

  /// Parts of the held piece overlapping a ring of the layout (duplicates allowed); while not
  /// empty a release drops nothing.
  std::vector<PhysicsRelatedObjectHandler*> BreaksPhysicsList;
  bool isSwipe = false;
  bool canMove = false;
  bool isDragging = false;
  engine::Required<LineRendererHandler> _lineRendererHandler{this, "_lineRendererHandler"};
  /// How fast the piece follows the finger (1/s).
  float horizontalSpeed = 5;
  /// The largest |x| the held piece's side may reach (world units).
  float borderValue = 2.14f;
  /// The |x| limit of the held piece's centre.
  float realBorderValue = 0;
  /// The piece being dragged.
  engine::Ref<ExplodableMultiObjectHandler> _currentCircleHandler;
  bool isInteractionReady = false;
  bool isPowerupFocus = false;

  /// A piece of width `currentObjectSize` (world units) became current.
  void SetBorderValue(float currentObjectSize);
  /// On a win the aim line goes away for the rest of the scene run; either way the landing
  /// outline goes.
  void OnFinishLevel(bool isWin);
  /// Eases `t` toward the finger by horizontalSpeed × dt of the distance, within the borders.
  void SetCirclePosition(engine::Transform& t);

  void Awake() override;
  /// Subscribes OnFinishLevel to the live EventManager (none: no subscription).
  void OnEnable() override;
  void OnDisable() override;
  /// The input step: drag start on the first moved or stationary frame of a touch that finds a
  /// piece held (a press made while none was keeps waiting for one), following while it lasts,
  /// drop (or a refused drop) on its release.
  void Update() override;
  void OnDestroy() override;

 private:
  /// World height where the aim line starts for `piece`.
  float AimLineTopHeight(ExplodableMultiObjectHandler& piece) const;
  /// Ends the aim line where `piece` would first touch something falling straight down, and
  /// shows its outline there.
  void ShowLanding(ExplodableMultiObjectHandler& piece);
  /// While enabled: the level end of the hub live at enabling.
  engine::Subscription _finish;
};

}  // namespace game
