#pragma once

#include "game/effects/vfx_controller.h"

#include <memory>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

// The authored effect templates, built in code. Each returns an inactive object named after
// its VFXController::VFXType under `parent` (nullptr: a scene root), its handler wired to its
// particle systems, renderer and sound. Particle sprites come from engine::SpriteLibrary (baked
// once, shared by every template and copy).

/// The sorting order of the explosions' particles: over the pieces (order 0), under the
/// container's walls. They show only inside a sprite mask whose custom range holds this order
/// (the board's container mask), so no burst spills past the walls and the floor.
inline constexpr int kBurstOrder = 45;

/// An explosion for one of DefaultExplosion (white, tinted per burst), IceExplosion,
/// RockExplosion, BoxExplosion or PlaneExplosion; any other type gives nullptr. A non-looping
/// blast of about 0.7 s with an ExplosionHandler and an AudioSource (burst, knock or boom), drawn
/// at kBurstOrder inside the masks.
engine::GameObject* BuildExplosionTemplate(VFXController::VFXType type,
                                           engine::GameObject* parent = nullptr);
/// A StarHandler with three trailing particle systems as children: "Star" (a white sparkle, to be
/// tinted), "StarFlakes", "Glow".
engine::GameObject* BuildStarTemplate(engine::GameObject* parent = nullptr);
/// A SpriteParticleHandler (NewGoalMesh): the picture's SpriteRenderer sits on a child scaled
/// so that a part's sprite at the flight's 0.075 scale reads at about 0.6 world units.
engine::GameObject* BuildGoalPictureTemplate(engine::GameObject* parent = nullptr);

/// The smoke puff particle (art::SmokePuff, white for tinting), baked once.
std::shared_ptr<engine::Sprite> SmokePuffSprite();

/// Builds the seven templates under `templateParent` and appends their pools to
/// `controller._vfxPoolList`: 10 of each explosion, 20 stars, 20 pictures. Call it before the
/// controller wakes (its Awake builds the pools from the list).
void AddDefaultEffectPools(VFXController& controller, engine::GameObject* templateParent);

}  // namespace game
