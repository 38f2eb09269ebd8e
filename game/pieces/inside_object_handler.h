#pragma once

#include "game/pieces/i_colorable.h"
#include "game/pieces/physics_related_object_handler.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace game {

class EditorSpriteContainer;

/// An object carried inside the innermost layer; it never bursts by its own contacts.
class InsideObjectHandler : public PhysicsRelatedObjectHandler {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

/// A small coloured shape carried inside; its shape comes from its object's name.
class InsideDefaultObjectHandler final : public InsideObjectHandler, public IColorable {
 public:
  void Init() override;
  void SetColor(ColorType colorType) override;
  ColorType GetColor() const override { return _colorType; }
  void SetColor(ColorType colorType, std::shared_ptr<engine::Sprite> sprite);

  engine::Required<EditorSpriteContainer> _spriteContainer{this, "_spriteContainer"};

 private:
  ColorType _colorType = ColorType::None;
};

class EggObjectHandler final : public InsideObjectHandler {
 public:
  void Init() override;
};

class CandyObjectHandler final : public InsideObjectHandler {
 public:
  void Init() override;
};

}  // namespace game
