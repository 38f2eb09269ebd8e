/*
 * Maps the kind of an object goal to its picture. Awake enters the component in the
 * ServiceProvider registry and OnDestroy takes it out again, so no pointer to a destroyed
 * component stays behind.
 */
#include "game/play/sprite_provider.h"

#include "engine/render/sprite.h"

namespace game {

std::shared_ptr<engine::Sprite> SpriteProvider::GetGoalSpriteForObjectType(ObjectType type) const {
  switch (type) {
    case ObjectType::Rainbow:
      return _goalRainbowSprite;
    case ObjectType::Egg:
      return _goalEggSprite;
    case ObjectType::Candy:
      return _goalCandySprite;
    case ObjectType::Ice:
      return _goalIceSprite;
    case ObjectType::Rock:
      return _goalRockSprite;
    case ObjectType::Box:
      return _goalBoxSprite;
    // Kinds without a picture of their own share _nullSprite.
    default:
      return _nullSprite;
  }
}

void SpriteProvider::Awake() { ServiceProvider::Register<SpriteProvider>(this); }

void SpriteProvider::OnDestroy() { ServiceProvider::Unregister(this); }

}  // namespace game
