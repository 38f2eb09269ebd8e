#pragma once

#include "engine/scene/wire.h"
#include "game/pieces/object_handler.h"

namespace game {

class DefaultObjectHandler;

/// The colour ball: a group of shape layers of type `ObjectType::Rainbow`. By the burst rule
/// each layer takes the colour of the first ring of another colour it touches and bursts. The
/// handler itself is not one of its piece's parts and keeps type `ObjectType::None`.
class NewRainbowObjectHandler final : public ObjectHandler {
 public:
  /// Once, on a new colour ball: the base initialisation, then `InitChildren` and
  /// `ChangeChildrenObjectType`.
  void Init() override;
  /// Registers each layer with the piece's part list (not its layer list), then initialises it,
  /// so the first layer gets mass 1 and the others 1/15.
  void InitChildren();
  /// Every layer becomes `ObjectType::Rainbow`.
  void ChangeChildrenObjectType();

  /// The colour ball's layers, outermost first (authored).
  engine::WireList<DefaultObjectHandler> defaultObjectHandlers{this, "defaultObjectHandlers"};
};

}  // namespace game
