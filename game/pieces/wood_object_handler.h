#pragma once

#include "game/pieces/i_colorable.h"
#include "game/pieces/object_handler.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

class DefaultObjectHandler;
class WoodPartObjectHandler;

/// A wooden plate lying on a piece's outermost layer; a burst attempt on the layer breaks it.
class WoodObjectHandler final : public ObjectHandler, public IColorable {
 public:
  /// Plate scale per unit of the layer's SizeX.
  static constexpr float kScalePerLayerSize = 0.18f;

  /// Finds piece and layer, records the start transform (relative to the spawn point), takes the
  /// wood type from the object's name when it names one, and initialises both halves.
  void Init() override;
  void SetWoodType(::game::WoodType woodType) { _woodType = woodType; }
  ::game::WoodType WoodType() const { return _woodType; }
  /// Whole plate and halves from the plate sprite tables.
  void SetColor(ColorType colorType) override;
  ColorType GetColor() const override { return _colorType; }
  void SetColor(ColorType colorType, std::shared_ptr<engine::Sprite> sprite);
  /// Local scale 0.18 × `sizeX` on every axis, recorded as the start scale.
  void SetScale(float sizeX);

  /// Breaks the plate, takes it off its layer, pushes the piece up, shrinks it away.
  void Execute() override;
  void ExecuteWithoutForce() override;
  /// Shows the halves, hides the whole plate and sends both halves flying.
  void Break();
  void ResetObject() override;

  DefaultObjectHandler* Layer() const { return _defaultObjectHandler.get(); }

  engine::Required<WoodPartObjectHandler> woodPart1{this, "woodPart1"};  ///< the right half
  engine::Required<WoodPartObjectHandler> woodPart2{this, "woodPart2"};  ///< the left half
  engine::Required<engine::SpriteRenderer> _completeSpriteRenderer{this, "_completeSpriteRenderer"};
  float obstacleScaleMultiplierConstant = 8.5f;

 private:
  void PlateExecute(bool withForce);

  ColorType _colorType = ColorType::None;
  engine::Required<DefaultObjectHandler> _defaultObjectHandler{this, "_defaultObjectHandler"};
  /// The right half's, then the left half's.
  engine::WireList<engine::SpriteRenderer> _spriteRenderers{this, "_spriteRenderers"};
  ::game::WoodType _woodType = ::game::WoodType::CircleWood;
};

}  // namespace game
