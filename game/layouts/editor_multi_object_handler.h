#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"

namespace game {

class ExplodableMultiObjectHandler;

/// On the root of a pre-placed piece: when the layout is created it registers the piece's parts
/// with the piece, every layer and the inside object in hierarchy order (plates register when
/// they are laid on their layer), and goes. Creation comes before any part initialises, so the
/// outermost layer, registered first, gets mass 1.
class EditorMultiObjectHandler final : public engine::Component {
 public:
  void Awake() override;

  /// The piece the parts are registered with.
  engine::Required<ExplodableMultiObjectHandler> _multiObjectHandler{this, "_multiObjectHandler"};
};

}  // namespace game
