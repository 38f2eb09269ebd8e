/*
 * Builds one inactive template for each of the two special pieces and makes playable pieces by
 * copying them. The colour ball reuses the circle layer templates with other pictures, while the
 * bomb is put together from scratch. The templates have to be built before either Create function
 * is called. A copy is placed first, then its handler is initialised, and last its colliders are
 * made triggers. Which ball a piece carries is later told by the handler found among its children.
 */
#include "game/pieces/special_pieces.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/art/booster_art.h"
#include "game/art/game_sounds.h"
#include "game/core/piece_templates.h"
#include "game/effects/effect_templates.h"
#include "game/pieces/bomb_object_handler.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/editor_sprite_container.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/new_rainbow_object_handler.h"
#include "game/pieces/object_prefab_container.h"
#include "game/pieces/part_looks.h"

#include <string>

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The size a piece has in the player's hand and on the board.
constexpr float kPieceScale = 0.85f;
// The layers run from this order down to 1, so it is also the number of rings.
constexpr int kColourBallOuterOrder = 3;
// The bomb's picture, and the ball in it: its radius, and its centre from the picture's.
constexpr float kBombSpriteSize = 1.3f;
// Radius and centre are fractions of the picture's size, so the collider follows when that
// changes. At 1.3 the radius is 0.481, and the centre lies 0.065 to the left of and 0.078 below
// the picture's.
constexpr float kBombBallRadius = 0.37f * kBombSpriteSize;
constexpr Vector2 kBombBallCentre{-0.05f * kBombSpriteSize, -0.06f * kBombSpriteSize};
// How far from the ball's centre the blast reaches, in the piece's units: about a piece and a
// half around the spot where it lands.
constexpr float kBlastRadius = 1.75f;

// The scale sits on the root, so lengths set on its children are in the piece's units: under
// unscaled parents the blast radius of 1.75 reaches 1.75 * 0.85 = 1.4875 in the world.
ExplodableMultiObjectHandler* NewPieceRoot(const char* name, GameObject* holder) {
  GameObject* root = GameObject::Create(name, holder);
  root->transform().SetLocalScale(engine::Vector3::One() * kPieceScale);
  return root->AddComponent<ExplodableMultiObjectHandler>();
}

ExplodableMultiObjectHandler* BuildColourBall(GameObject* holder,
                                              const ObjectPrefabContainer& builder, int pixels) {
  ExplodableMultiObjectHandler* piece = NewPieceRoot("Colour Ball", holder);
  auto* group =
      GameObject::Create("Rainbow", piece->gameObject())->AddComponent<NewRainbowObjectHandler>();
  // Order 3 takes `circlePrefabs[2]` and picture 0, order 2 takes `[1]` and picture 1, order 1
  // takes `[0]` and picture 2. The index is not checked, so the builder must hold at least three
  // circle templates.
  for (int order = kColourBallOuterOrder; order >= 1; --order) {
    const CircleObjectHandler* layerTemplate =
        builder.circlePrefabs[static_cast<std::size_t>(order - 1)];
    GameObject* copy = GameObject::Instantiate(*layerTemplate->gameObject(), group->gameObject());
    const int layer = kColourBallOuterOrder - order;
    // The search includes inactive objects because everything under the holder is inactive. The
    // result is used unchecked, so each circle template needs a SpriteRenderer. The name holds
    // layer and resolution, which keeps sprites of different sizes apart in the library.
    copy->GetComponentInChildren<engine::SpriteRenderer>(true)->sprite = engine::SpriteLibrary::Get(
        "piece/rainbow." + std::to_string(layer) + "." + std::to_string(pixels), {pixels, pixels},
        [pixels, layer] {
          return art::RainbowLayer(pixels, EditorSpriteContainer::kLayerInnerRatio, layer);
        },
        static_cast<float>(pixels));
    group->defaultObjectHandlers.push_back(copy->GetComponent<DefaultObjectHandler>());
  }
  return piece;
}

engine::ParticleSystem* AddBlastEffect(GameObject* bomb) {
  GameObject* object = GameObject::Create("Bomb Particle", bomb);
  auto* blast = object->AddComponent<engine::ParticleSystem>();
  blast->sortingOrder = kBurstOrder;
  blast->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
  // The effect is a child of the bomb and would otherwise start as soon as a copy became active.
  blast->main.playOnAwake = false;
  blast->main.loop = false;
  blast->main.duration = 0.3f;
  blast->main.startLifetime = {0.45f, 0.9f};
  blast->main.startSpeed = {3.0f, 8.0f};
  blast->main.startSize = {0.3f, 0.75f};
  blast->main.startRotation = {0, 360};
  blast->main.startColor = Color(1.0f, 0.72f, 0.3f);
  // A negative modifier reverses gravity, so the puffs drift upwards.
  blast->main.gravityModifier = -0.1f;
  blast->main.maxParticles = 96;
  blast->emission.rateOverTime = 0;
  // With the rate at 0, particles come only from these bursts: 36 at once and 18 after 0.06 s, 54
  // in all and below the limit of 96. The last is gone after at most 0.96 s.
  blast->emission.bursts = {{0, 36}, {0.06f, 18}};
  blast->shape.radius = kBombBallRadius;
  blast->shape.radiusThickness = 1;
  blast->sizeOverLifetime = {true, 1.0f, 0.3f};
  blast->rotationOverLifetime = {true, {-120, 120}};
  blast->limitVelocityOverLifetime = {true, 3.0f};
  // Fire that cools to smoke as it spreads.
  blast->colorOverLifetime = {true, Color::White(), Color(0.45f, 0.42f, 0.45f, 0)};
  blast->sprite = SmokePuffSprite();
  return blast;
}

ExplodableMultiObjectHandler* BuildBombBall(GameObject* holder,
                                            const PhysicsMaterialValues& material, int pixels) {
  ExplodableMultiObjectHandler* piece = NewPieceRoot("Bomb Ball", holder);
  GameObject* bomb = GameObject::Create("Bomb", piece->gameObject());
  bomb->SetTag("Bomb");
  bomb->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  auto* collider = bomb->AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(kBombBallRadius);
  collider->SetSharedMaterial({material.friction, material.bounciness});
  // The ball sits on the bomb's origin; the fuse stands out of it.
  const PartLook look = BakedPartLook("piece/bomb", &art::BombBall, pixels);
  // Shifted by the opposite of the ball's centre, (0.065, 0.078), so the drawn ball covers the
  // collider around the origin.
  AddPartSprite(bomb, "Sprite", look.look, {kBombSpriteSize, kBombSpriteSize}, look.shadow)
      ->transform()
      .SetLocalPosition({-kBombBallCentre.x, -kBombBallCentre.y, 0});

  // A layer belongs to a whole object, so the area needs a child of its own; the bomb's solid
  // collider keeps its layer and still collides.
  GameObject* area = GameObject::Create("Explosion Area", bomb);
  area->SetLayer(kBlastAreaLayer);
  auto* reach = area->AddComponent<engine::CircleCollider2D>();
  reach->SetRadius(kBlastRadius);
  reach->SetIsTrigger(true);

  auto* audio = bomb->AddComponent<engine::AudioSource>();
  audio->SetClip(&GameSounds::Bomb());
  auto* handler = bomb->AddComponent<BombObjectHandler>();
  handler->_bombExplosionAreaCollider = reach;
  handler->_bombParticle = AddBlastEffect(bomb);
  handler->_bombAudio = audio;
  return piece;
}

ExplodableMultiObjectHandler* Copy(const ExplodableMultiObjectHandler& pieceTemplate,
                                   engine::Vector3 position) {
  // No parent is passed, so the copy does not hang under the inactive holder; the template root's
  // scale comes along with it.
  GameObject* copy = GameObject::Instantiate(*pieceTemplate.gameObject());
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(engine::Quaternion::Identity());
  auto* piece = copy->GetComponent<ExplodableMultiObjectHandler>();
  piece->prefabIndex = -1;
  return piece;
}

}  // namespace

SpecialPieceTemplates BuildSpecialPieceTemplates(GameObject* parent,
                                                 const ObjectPrefabContainer& builder,
                                                 const PhysicsMaterialValues& material,
                                                 int pixels) {
  // Covers all 32 physics layers, the area's own included, so two blast areas ignore each other as
  // well. The setting applies to the whole 2D physics, not just to these templates.
  for (int layer = 0; layer < 32; ++layer) {
    engine::Physics2D::IgnoreLayerCollision(kBlastAreaLayer, layer);
  }
  GameObject* holder = GameObject::Create("Special Piece Templates", parent);
  holder->SetActive(false);
  return {BuildColourBall(holder, builder, pixels), BuildBombBall(holder, material, pixels)};
}

ExplodableMultiObjectHandler* CreateColourBall(
    const ExplodableMultiObjectHandler& colourBallTemplate, engine::Vector3 position) {
  ExplodableMultiObjectHandler* piece = Copy(colourBallTemplate, position);
  piece->GetComponentInChildren<NewRainbowObjectHandler>(true)->Init();
  piece->EnableCollidersTrigger();
  return piece;
}

ExplodableMultiObjectHandler* CreateBombBall(const ExplodableMultiObjectHandler& bombBallTemplate,
                                             engine::Vector3 position) {
  ExplodableMultiObjectHandler* piece = Copy(bombBallTemplate, position);
  auto* bomb = piece->GetComponentInChildren<BombObjectHandler>(true);
  // A physics part's Init reads the piece's part list to choose the mass: as the first entry a
  // part gets 1, but unregistered it would get 1/15.
  piece->AddObjectHandler(bomb);
  bomb->Init();
  piece->EnableCollidersTrigger();
  return piece;
}

// Passing true searches inactive children too, so a ball that is switched off still counts;
// HasBombBall does the same.
bool HasColourBall(const ExplodableMultiObjectHandler& piece) {
  return piece.GetComponentInChildren<NewRainbowObjectHandler>(true) != nullptr;
}

bool HasBombBall(const ExplodableMultiObjectHandler& piece) {
  return piece.GetComponentInChildren<BombObjectHandler>(true) != nullptr;
}

}  // namespace game
