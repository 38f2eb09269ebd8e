#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace game {

class ExplodableMultiObjectHandler;

/// On the root of a pre-placed piece, added after its parts' authoring components: on the first
/// frame, once they have set up and released every part, it holds the parts together as a
/// dropped piece's are (they ignore each other and each keeps its place in the part around it),
/// and goes.
class PlacedPieceHold final : public engine::Component {
 public:
  void Start() override;

  engine::Required<ExplodableMultiObjectHandler> _multiObjectHandler{this, "_multiObjectHandler"};
};

}  // namespace game
