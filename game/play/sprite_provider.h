#pragma once

#include "engine/scene/component.h"
#include "game/core/vocabulary.h"
#include "game/play/service_provider.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace game {

/// The pictures of object goals. Registers itself with `ServiceProvider` when created.
class SpriteProvider final : public engine::Component, public IProvidable {
 public:
  std::shared_ptr<engine::Sprite> _nullSprite, _goalRainbowSprite, _goalEggSprite, _goalCandySprite,
      _goalIceSprite, _goalRockSprite, _goalBoxSprite;

  std::shared_ptr<engine::Sprite> GetGoalSpriteForObjectType(ObjectType type) const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
