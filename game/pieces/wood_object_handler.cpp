/*
 * Swaps one whole sprite for two loose halves when a wooden plate breaks, and puts the plate
 * together again on reset. Init has to run first, since it finds the piece and the layer and fills
 * the renderer list that colouring and breaking index. Both execute variants go through
 * PlateExecute and differ only in whether the piece gets a push.
 */
#include "game/pieces/wood_object_handler.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/plate_sprite_tables.h"
#include "game/pieces/wood_part_object_handler.h"

namespace game {

void WoodObjectHandler::Init() {
  _parentMultiObjectHandler = GetComponentInParent<ExplodableMultiObjectHandler>(true);
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  const engine::Transform& t = transform();
  _startLocalPosition = t.localPosition();
  _startLocalRotation = t.localRotation();
  _startLocalScale = t.localScale();
  const std::string& n = name();
  // The first match wins; a name with none of these words keeps the type already set, which is
  // CircleWood unless SetWoodType changed it.
  if (n.find("CircleWood") != std::string::npos) {
    _woodType = ::game::WoodType::CircleWood;
  } else if (n.find("SquareWood") != std::string::npos) {
    _woodType = ::game::WoodType::SquareWood;
  } else if (n.find("TriangleBigWood") != std::string::npos) {
    _woodType = ::game::WoodType::TriangleBigWood;
  } else if (n.find("TriangleSmallWood") != std::string::npos) {
    _woodType = ::game::WoodType::TriangleSmallWood;
  }
  _defaultObjectHandler = GetComponentInParent<DefaultObjectHandler>(true);
  // Cleared first so that a second Init does not append the halves again.
  _spriteRenderers.clear();
  for (WoodPartObjectHandler* half : {woodPart1.get(), woodPart2.get()}) {
    if (!half) continue;
    // The half takes its renderer in its own Init, so this must come before SpriteRenderer() is
    // read.
    half->Init();
    _spriteRenderers.push_back(half->SpriteRenderer());
  }
}

void WoodObjectHandler::SetColor(ColorType colorType) {
  _colorType = colorType;
  const ColorWoodTypeData key(colorType, _woodType);
  if (engine::SpriteRenderer* whole = _completeSpriteRenderer.get()) {
    whole->sprite = PlateSpriteTables::WoodPartCompleteSprites(key);
  }
  if (_spriteRenderers.size() > 0 && _spriteRenderers[0]) {
    _spriteRenderers[0]->sprite = PlateSpriteTables::WoodPartRightSprites(key);
  }
  if (_spriteRenderers.size() > 1 && _spriteRenderers[1]) {
    _spriteRenderers[1]->sprite = PlateSpriteTables::WoodPartLeftSprites(key);
  }
}

void WoodObjectHandler::SetColor(ColorType colorType, std::shared_ptr<engine::Sprite> sprite) {
  // The given sprite reaches the whole plate only; Break uses the stored colour to choose the
  // halves' sprites from the tables.
  _colorType = colorType;
  if (engine::SpriteRenderer* whole = _completeSpriteRenderer.get())
    whole->sprite = std::move(sprite);
}

void WoodObjectHandler::SetScale(float sizeX) {
  // A SizeX of 5 gives 0.18 × 5 = 0.9.
  const float s = kScalePerLayerSize * sizeX;
  transform().SetLocalScale({s, s, s});
  _startLocalScale = {s, s, s};
}

void WoodObjectHandler::Execute() { PlateExecute(true); }

void WoodObjectHandler::ExecuteWithoutForce() { PlateExecute(false); }

void WoodObjectHandler::PlateExecute(bool withForce) {
  Break();
  if (DefaultObjectHandler* layer = _defaultObjectHandler.get()) layer->RemoveObstacle(this);
  if (withForce && _parentMultiObjectHandler) _parentMultiObjectHandler->AddForceToObjects();
  _isExecuted = true;
  StartShrink();
}

void WoodObjectHandler::Break() {
  // Looked up afresh from the stored colour and type, so the halves match even when SetWoodType or
  // the sprite overload of SetColor ran after the last table colouring.
  const ColorWoodTypeData key(_colorType, _woodType);
  if (_spriteRenderers.size() > 0 && _spriteRenderers[0]) {
    _spriteRenderers[0]->sprite = PlateSpriteTables::WoodPartRightSprites(key);
  }
  if (_spriteRenderers.size() > 1 && _spriteRenderers[1]) {
    _spriteRenderers[1]->sprite = PlateSpriteTables::WoodPartLeftSprites(key);
  }
  if (engine::SpriteRenderer* whole = _completeSpriteRenderer.get()) {
    whole->gameObject()->SetActive(false);
  }
  // Each half leaves this hierarchy here, so the shrink that PlateExecute starts afterwards does
  // not scale it along with the plate.
  if (WoodPartObjectHandler* right = woodPart1.get()) right->BreakEffect();
  if (WoodPartObjectHandler* left = woodPart2.get()) left->BreakEffect();
}

void WoodObjectHandler::ResetObject() {
  ObjectHandler::ResetObject();
  if (engine::SpriteRenderer* whole = _completeSpriteRenderer.get()) {
    whole->gameObject()->SetActive(true);
  }
  // BreakEffect left the halves without a parent, so this transform is passed in as the one to
  // return to.
  if (WoodPartObjectHandler* right = woodPart1.get()) right->ResetObject(transform());
  if (WoodPartObjectHandler* left = woodPart2.get()) left->ResetObject(transform());
}

}  // namespace game
