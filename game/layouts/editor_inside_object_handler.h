#pragma once

#include "engine/scene/component.h"
#include "engine/scene/wire.h"
#include "game/core/vocabulary.h"

namespace game {

class EditorSpriteContainer;
class InsideObjectHandler;

/// On the object a pre-placed piece carries inside: initialises and releases it on the layout's
/// first frame, then goes.
class EditorInsideObjectHandler : public engine::Component {
 public:
  void Start() override;

  engine::Required<InsideObjectHandler> _objectHandler{this, "_objectHandler"};
};

/// The same for a small coloured shape carried inside, which it then shows in its authored
/// colour: the shape is read from the object's name ("Triangle", else "Square", else "Circle").
class NewEditorInsideDefaultObjectHandler final : public EditorInsideObjectHandler {
 public:
  void Start() override;

  /// The sprite tables of the shapes carried inside.
  engine::Required<EditorSpriteContainer> _editorSpriteContainer{this, "_editorSpriteContainer"};
  ColorType _colorType = ColorType::None;
};

}  // namespace game
