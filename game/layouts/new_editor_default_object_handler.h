#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/core/vocabulary.h"

namespace game {

class DefaultObjectHandler;
class EditorSpriteContainer;
class ObjectHandler;
class WoodObjectHandler;

/// On a layer of a pre-placed piece: makes a working layer of it on the layout's first frame,
/// with its plates and the object it carries inside, in its authored colour, released at once
/// (a pre-placed piece is never held). Then it goes, with its preview container.
class NewEditorDefaultObjectHandler final : public engine::Component {
 public:
  /// The lists start with two empty plate places and one empty together place; the set-up
  /// skips empty entries.
  NewEditorDefaultObjectHandler() {
    Obstacles.assign(2, nullptr);
    ExplodeTogether.assign(1, nullptr);
  }

  /// Finds the plates lying on the layer and, on the innermost layer (the one just before the
  /// inside object), the inside object that bursts with it.
  void Awake() override;
  /// Initialises the layer, its plates (coloured like the layer and laid on its spawn points)
  /// and its together-parts, colours the layer (its wood look under plates) and releases it.
  void Start() override;

  engine::Required<DefaultObjectHandler> _objectHandler{this, "_objectHandler"};
  /// The sprite tables the layer's colour is previewed with while the layout is authored.
  engine::Optional<EditorSpriteContainer> _editorSpriteContainer{this, "_editorSpriteContainer"};
  ColorType _colorType = ColorType::None;
  engine::WireList<WoodObjectHandler> Obstacles{this, "Obstacles"};
  engine::WireList<ObjectHandler> ExplodeTogether{this, "ExplodeTogether"};
};

}  // namespace game
