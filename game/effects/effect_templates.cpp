/*
 * Builds the inactive objects that the effect pools are filled from: five explosions, a star and a
 * goal picture. An explosion starts with the common settings of AddBlast, which
 * BuildExplosionTemplate then partly overwrites with the values LookOf gives for its type. The
 * star is made of three AddTrail systems, each adjusted in turn, and the picture is a renderer on
 * a scaled child. Each builder hands its handler pointers to the parts, and AddDefaultEffectPools
 * lists every template with its type and pool size.
 */
#include "game/effects/effect_templates.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/bitmap.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/art/booster_art.h"
#include "game/art/game_sounds.h"
#include "game/art/shape_art.h"
#include "game/art/sparkle.h"
#include "game/effects/explosion_handler.h"
#include "game/effects/sprite_particle_handler.h"
#include "game/effects/star_handler.h"

#include <memory>
#include <string>

namespace game {

namespace {

using engine::Color;
using engine::ParticleSystem;
using VFXType = VFXController::VFXType;

// The stars and pictures flying to the goals draw over the whole board.
constexpr int kFlightOrder = 50;
// Above kFlightOrder + 2, the highest order a star uses, so pictures draw over the star trails.
constexpr int kPictureOrder = 60;
// Picture child scale: with the flight's 0.075, a one-unit part sprite shows 0.6 units across.
constexpr float kPictureChildScale = 8.0f;

std::shared_ptr<engine::Sprite> Shard() {
  return engine::SpriteLibrary::Get(
      "fx.shard", {48, 48}, [] { return art::Triangle(48); }, 48);
}

std::shared_ptr<engine::Sprite> Chunk() {
  return engine::SpriteLibrary::Get(
      "fx.chunk", {48, 48}, [] { return art::Square(48); }, 48);
}

engine::GameObject* NewTemplate(VFXType type, engine::GameObject* parent) {
  engine::GameObject* object =
      engine::GameObject::Create(std::string(VFXController::Name(type)), parent);
  // Switched off before any component is added, so the builders do their wiring on an object that
  // is already inactive.
  object->SetActive(false);
  return object;
}

// One burst at the start, flung outwards, slowing and shrinking away.
ParticleSystem* AddBlast(engine::GameObject& object) {
  auto* blast = object.AddComponent<ParticleSystem>();
  blast->sortingOrder = kBurstOrder;
  blast->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
  blast->main.duration = 0.3f;
  blast->main.loop = false;
  blast->main.startLifetime = {0.35f, 0.6f};
  blast->main.startSpeed = {2.5f, 5.5f};
  blast->main.startSize = {0.12f, 0.3f};
  blast->main.startRotation = {0, 360};
  blast->main.gravityModifier = 0.25f;
  blast->main.maxParticles = 64;
  // Nothing streams out; the bursts below are the whole effect. They give 18 + 8 = 26 particles,
  // under the cap of 64, and both start within the 0.3 s duration. The last particle is gone by
  // 0.05 + 0.6 = 0.65 s.
  blast->emission.rateOverTime = 0;
  blast->emission.bursts = {{0, 18}, {0.05f, 8}};
  blast->shape.shapeType = engine::ParticleSystemShapeType::Circle;
  blast->shape.radius = 0.25f;
  blast->shape.radiusThickness = 0.6f;
  blast->sizeOverLifetime = {true, 1.0f, 0.0f};
  // Start speeds run from 2.5 to 5.5, so only the faster particles are braked towards 3.5.
  blast->limitVelocityOverLifetime = {true, 3.5f};
  blast->colorOverLifetime = {true, Color::White(), Color::White().WithAlpha(0)};
  blast->sprite = art::DiscSprite();
  return blast;
}

// What sets one explosion apart from the common blast. The clip is a plain pointer that owns
// nothing, so the sound must outlive the templates.
struct ExplosionLook {
  Color color;
  std::shared_ptr<engine::Sprite> sprite;
  float gravity;
  float spin;  ///< degrees a second, either way
  float size;  ///< scales the start size
  const engine::AudioClip* sound;
};

// Fills `look` for the five explosion types. For any other type it returns false and leaves `look`
// as it was, so the caller must check the result before reading it.
bool LookOf(VFXType type, ExplosionLook& look) {
  switch (type) {
    case VFXType::DefaultExplosion:  // white: the burst tints it with the bead colour
      look = {Color::White(), art::DiscSprite(), 0.25f, 0, 1.0f, &GameSounds::Burst()};
      return true;
    case VFXType::IceExplosion:
      look = {Color(0.78f, 0.93f, 1.0f), Shard(), 0.6f, 540, 1.1f, &GameSounds::Burst()};
      return true;
    case VFXType::RockExplosion:
      look = {Color(0.55f, 0.53f, 0.5f), Chunk(), 1.6f, 360, 1.2f, &GameSounds::Hammer()};
      return true;
    case VFXType::BoxExplosion:
      look = {Color(0.72f, 0.5f, 0.28f), Chunk(), 1.4f, 480, 1.1f, &GameSounds::Hammer()};
      return true;
    case VFXType::PlaneExplosion:
      // The negative gravity makes the puffs rise where the other explosions' pieces fall.
      look = {Color(1.0f, 0.62f, 0.2f), engine::SpriteLibrary::SoftDisc(), -0.2f, 0, 2.0f,
              &GameSounds::Bomb()};
      return true;
    default:
      return false;
  }
}

// Particles left behind as the star moves (they live in world space).
ParticleSystem* AddTrail(engine::GameObject& star, const char* name, int order) {
  engine::GameObject* child = engine::GameObject::Create(name, &star);
  auto* trail = child->AddComponent<ParticleSystem>();
  trail->sortingOrder = order;
  trail->main.loop = true;
  trail->main.duration = 1;
  trail->shape.enabled = false;
  // With no shape and no start speed, a particle stays where it was born, so the star's own
  // movement draws the trail out. The flakes override both settings to scatter sideways.
  trail->main.startSpeed = 0;
  trail->sizeOverLifetime = {true, 1.0f, 0.0f};
  trail->colorOverLifetime = {true, Color::White(), Color::White().WithAlpha(0)};
  return trail;
}

}  // namespace

engine::GameObject* BuildExplosionTemplate(VFXType type, engine::GameObject* parent) {
  ExplosionLook look;
  // Checked before NewTemplate, so an unsupported type leaves no stray object under `parent`.
  if (!LookOf(type, look)) return nullptr;
  engine::GameObject* object = NewTemplate(type, parent);
  auto* handler = object->AddComponent<ExplosionHandler>();
  ParticleSystem* blast = AddBlast(*object);
  blast->main.startColor = look.color;
  blast->sprite = look.sprite;
  blast->main.gravityModifier = look.gravity;
  // Repeats AddBlast's range of 0.12 to 0.3, so a change made only there would not reach the
  // explosions. PlaneExplosion's size of 2 gives 0.24 to 0.6.
  blast->main.startSize = {0.12f * look.size, 0.3f * look.size};
  // The range runs both ways: a spin of 540 lets each shard turn at anything from -540 to 540
  // degrees a second. A spin of 0 leaves the module untouched.
  if (look.spin > 0) blast->rotationOverLifetime = {true, {-look.spin, look.spin}};
  if (type == VFXType::PlaneExplosion) {  // a puff of fire: fewer, bigger, slower
    blast->main.startSpeed = {1.0f, 3.0f};
    // Replaces the common bursts: 14 + 6 = 20 particles instead of 26, the last gone by 0.08 + 0.6
    // = 0.68 s.
    blast->emission.bursts = {{0, 14}, {0.08f, 6}};
  }
  auto* audio = object->AddComponent<engine::AudioSource>();
  audio->SetClip(look.sound);
  audio->SetVolume(0.8f);
  handler->beadBubbleBlast = blast;
  handler->audioSource = audio;
  return object;
}

engine::GameObject* BuildStarTemplate(engine::GameObject* parent) {
  engine::GameObject* object = NewTemplate(VFXType::StarParticle, parent);
  auto* handler = object->AddComponent<StarHandler>();

  ParticleSystem* glow = AddTrail(*object, "Glow", kFlightOrder);
  glow->sprite = engine::SpriteLibrary::SoftDisc();
  glow->main.startLifetime = 0.25f;
  glow->main.startSize = {0.8f, 1.0f};
  // At 40 a second and 0.25 s of life, about 10 glow particles overlap at a time, which keeps the
  // halo continuous.
  glow->emission.rateOverTime = 40;
  // Overrides AddTrail's shrink to nothing: the glow ends at half size and disappears through its
  // fade alone.
  glow->sizeOverLifetime = {true, 1.0f, 0.5f};

  ParticleSystem* flakes = AddTrail(*object, "StarFlakes", kFlightOrder + 1);
  flakes->sprite = art::DiscSprite();
  // Assigns the whole shape, which also turns back on what AddTrail had switched off.
  flakes->shape = {true, engine::ParticleSystemShapeType::Circle, 0.12f, 1.0f};
  flakes->main.startSpeed = {0.3f, 1.2f};
  flakes->main.startLifetime = {0.35f, 0.7f};
  flakes->main.startSize = {0.05f, 0.12f};
  flakes->emission.rateOverTime = 45;
  flakes->limitVelocityOverLifetime = {true, 2.0f};

  ParticleSystem* star = AddTrail(*object, "Star", kFlightOrder + 2);
  // White, so the flight shows the goal's own colour (a coloured picture under the tint would
  // darken and shift it).
  star->sprite = art::SparkleSprite();
  star->main.startLifetime = 0.3f;
  star->main.startSize = 0.75f;
  star->main.startRotation = {0, 72};
  star->emission.rateOverTime = 30;
  // One star appears at once; from the rate alone the first would come about 1/30 s into the
  // flight.
  star->emission.bursts = {{0, 1}};
  star->rotationOverLifetime = {true, {-180, 180}};

  handler->star = star;
  handler->starFlakes = flakes;
  handler->glow = glow;
  return object;
}

engine::GameObject* BuildGoalPictureTemplate(engine::GameObject* parent) {
  engine::GameObject* object = NewTemplate(VFXType::NewGoalMesh, parent);
  auto* handler = object->AddComponent<SpriteParticleHandler>();
  engine::GameObject* picture = engine::GameObject::Create("Picture", object);
  // The enlargement sits on the child so that the root's scale stays free for the flight, and the
  // two multiply: 8 × 0.075 = 0.6.
  picture->transform().SetLocalScale({kPictureChildScale, kPictureChildScale, 1});
  auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
  renderer->sortingOrder = kPictureOrder;
  handler->_spriteRenderer = renderer;
  return object;
}

std::shared_ptr<engine::Sprite> SmokePuffSprite() {
  return engine::SpriteLibrary::Get(
      "fx.smoke", {64, 64}, [] { return art::SmokePuff(64); }, 64);
}

void AddDefaultEffectPools(VFXController& controller, engine::GameObject* templateParent) {
  // Pool sizes by kind of effect: 5 × 10 explosions, 20 stars and 20 pictures make 90 in all.
  constexpr int kExplosions = 10, kStars = 20, kPictures = 20;
  // Every type listed here needs a case in LookOf; without one, BuildExplosionTemplate returns
  // nullptr and the pool entry would have no template.
  for (VFXType type : {VFXType::DefaultExplosion, VFXType::IceExplosion, VFXType::RockExplosion,
                       VFXType::BoxExplosion, VFXType::PlaneExplosion}) {
    controller._vfxPoolList.push_back(
        {BuildExplosionTemplate(type, templateParent), type, kExplosions});
  }
  controller._vfxPoolList.push_back(
      {BuildStarTemplate(templateParent), VFXType::StarParticle, kStars});
  controller._vfxPoolList.push_back(
      {BuildGoalPictureTemplate(templateParent), VFXType::NewGoalMesh, kPictures});
}

}  // namespace game
