/*
 * Keeps pools of effect objects by type and uses them to show a burst. Awake fills the pools; the
 * Show methods take an idle object through GetDeactiveVFX, place it and hand it to the handler
 * component on it. Nothing is given back explicitly: an object is idle again once it is
 * deactivated, which the handlers do themselves. ShowMeshParticle also keeps the shared
 * `MovingToUICount` in step with the pictures in the air.
 */
#include "game/effects/vfx_controller.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/theme.h"
#include "game/effects/explosion_handler.h"
#include "game/effects/sprite_particle_handler.h"
#include "game/effects/star_handler.h"
#include "game/pieces/object_handler.h"
#include "game/play/goal_image_handler.h"
#include "game/play/ui_controller.h"

#include <string>

namespace game {

namespace {

constexpr float kPictureScale = 0.075f;

// Relies on the numeric order of ObjectType: each value from Default to Box inclusive counts, so a
// kind inserted between them would count too.
bool CountsForGoals(ObjectType type) {
  const int value = static_cast<int>(type);
  return value >= static_cast<int>(ObjectType::Default) &&
         value <= static_cast<int>(ObjectType::Box);
}

void LowerMovingToUICount() {
  if (UIController::instance) --UIController::instance->MovingToUICount;
}

}  // namespace

// Gives the text for container names and log messages; a value outside the enum passes the switch
// and yields "Unknown".
std::string_view VFXController::Name(VFXType type) {
  switch (type) {
    case VFXType::GoalMesh:
      return "GoalMesh";
    case VFXType::DefaultExplosion:
      return "DefaultExplosion";
    case VFXType::StarParticle:
      return "StarParticle";
    case VFXType::IceExplosion:
      return "IceExplosion";
    case VFXType::RockExplosion:
      return "RockExplosion";
    case VFXType::PlaneExplosion:
      return "PlaneExplosion";
    case VFXType::BoxExplosion:
      return "BoxExplosion";
    case VFXType::NewGoalMesh:
      return "NewGoalMesh";
  }
  return "Unknown";
}

void VFXController::Awake() {
  Instance = this;
  engine::Transform* root = _container ? _container.get() : &transform();
  for (std::size_t i = 0; i < _vfxPoolList.size(); ++i) {
    const VFXPoolData& data = _vfxPoolList[i];
    // An entry without a prefab gets neither container nor pool, so GetDeactiveVFX returns nullptr
    // for its type unless another entry supplies one.
    if (!data.Prefab) {
      engine::Log::Error("VFXController: _vfxPoolList[" + std::to_string(i) + "].Prefab (" +
                         std::string(Name(data.Type)) + ") is not set; that pool stays empty");
      continue;
    }
    if (TypeContainerDictionary.contains(data.Type)) continue;  // the first entry of a type wins
    engine::GameObject* container =
        engine::GameObject::Create(std::string(Name(data.Type)) + "_Container", root->gameObject());
    // Must be stored before the copies are made: CreatePooled looks the container up with `at`,
    // which throws when the type is absent.
    TypeContainerDictionary[data.Type] = &container->transform();
    // Creates the pool even when PoolCount is 0; GetDeactiveVFX then finds an empty pool and grows
    // it on demand.
    std::vector<engine::GameObject*>& pool = TypeObjectPoolDictionary[data.Type];
    for (int k = 0; k < data.PoolCount; ++k) pool.push_back(CreatePooled(data.Type));
  }
}

void VFXController::OnDestroy() {
  // Clears the pointer only if it still names this object, so destroying an older controller does
  // not unpublish a newer one.
  if (Instance == this) Instance = nullptr;
}

// Searches the list in order and copies the first entry of the type that has a prefab, the same
// entry Awake built the pool from. The copy starts inactive, which is what marks it as idle.
engine::GameObject* VFXController::CreatePooled(VFXType type) {
  for (const VFXPoolData& data : _vfxPoolList) {
    if (data.Type != type || !data.Prefab) continue;
    engine::GameObject* copy = engine::GameObject::Instantiate(
        *data.Prefab, TypeContainerDictionary.at(type)->gameObject());
    copy->SetActive(false);
    return copy;
  }
  return nullptr;
}

engine::GameObject* VFXController::GetDeactiveVFX(VFXType type) {
  auto pool = TypeObjectPoolDictionary.find(type);
  if (pool == TypeObjectPoolDictionary.end()) return nullptr;
  // Takes the first idle object in pool order: if the first three of ten are active and the fourth
  // is not, the fourth is switched on and returned.
  for (engine::GameObject* object : pool->second) {
    if (!object->activeSelf()) {
      object->SetActive(true);
      return object;
    }
  }
  engine::GameObject* grown = CreatePooled(type);
  if (!grown) return nullptr;
  // The extra copy stays in the pool, so the pool settles at the largest number of effects shown
  // at once.
  pool->second.push_back(grown);
  grown->SetActive(true);
  return grown;
}

// Colourless kinds are looked up by object type, coloured ones by using the colour's number as an
// index into `themePresets`. The unsigned cast turns a negative number into a huge one, so the
// single bounds check covers both ends.
const ThemePreset* VFXController::Preset(ColorType colorType, ObjectType objectType) const {
  if (!theme) return nullptr;
  if (colorType == ColorType::None) return theme->ObjectColorPreset(objectType);
  const auto index = static_cast<std::size_t>(colorType);
  return index < theme->themePresets.size() ? &theme->themePresets[index] : nullptr;
}

void VFXController::ShowExplosion(engine::Vector3 position, ObjectType objectType,
                                  ColorType colorType) {
  VFXType type;
  switch (objectType) {
    case ObjectType::Default:
      type = VFXType::DefaultExplosion;
      break;
    case ObjectType::Ice:
      type = VFXType::IceExplosion;
      break;
    case ObjectType::Rock:
      type = VFXType::RockExplosion;
      break;
    case ObjectType::Box:
      type = VFXType::BoxExplosion;
      break;
    case ObjectType::Plane:
      type = VFXType::PlaneExplosion;
      break;
    default:
      return;
  }
  engine::GameObject* effect = GetDeactiveVFX(type);
  if (!effect) return;
  effect->transform().SetPosition(position);
  if (type == VFXType::DefaultExplosion && theme) {
    // A colour with no preset at its index leaves the effect's colours as they are.
    const auto index = static_cast<std::size_t>(colorType);
    auto* handler = effect->GetComponent<ExplosionHandler>();
    if (handler && index < theme->themePresets.size()) {
      handler->SetParticleColor(theme->themePresets[index]);
    }
  }
}

void VFXController::ShowStarParticle(engine::Vector3 position, ObjectHandler& objectHandler) {
  // The steps shared by goal stars and the plane star; `start` is the only part that differs and
  // launches the flight on the star found.
  const auto fly = [&](ColorType colorType, ObjectType objectType, auto&& start) {
    engine::GameObject* effect = GetDeactiveVFX(VFXType::StarParticle);
    if (!effect) return;
    auto* star = effect->GetComponent<StarHandler>();
    if (!star) {
      // Switching it off returns it to the pool; left active, it would never be found idle again.
      effect->SetActive(false);
      return;
    }
    if (const ThemePreset* preset = Preset(colorType, objectType)) star->SetParticleColor(*preset);
    start(*star);
    effect->transform().SetPosition(position);
  };

  if (CountsForGoals(objectHandler.ObjectType())) {
    if (!UIController::instance) return;
    for (GoalImageHandler* goal : UIController::instance->GetGoalImageHandlers(objectHandler)) {
      // The tint comes from the goal icon's colour and kind, not from the burst part, so one part
      // can send out stars of different colours.
      fly(goal->colorType, goal->ObjectType, [goal](StarHandler& star) { star.MoveGoalUI(*goal); });
    }
  } else if (objectHandler.ObjectType() == ObjectType::Plane && planeSpawnPoint) {
    engine::Transform* target = planeSpawnPoint.get();
    fly(ColorType::Blue, ObjectType::Plane, [target](StarHandler& star) { star.MoveTo(*target); });
  }
}

void VFXController::ShowMeshParticle(ObjectHandler& objectHandler) {
  if (!CountsForGoals(objectHandler.ObjectType())) {
    // A plane's burst counted a flight, though no goal takes planes; a plate's counted none.
    if (objectHandler.ObjectType() == ObjectType::Plane) LowerMovingToUICount();
    return;
  }
  const std::vector<GoalImageHandler*> goals =
      UIController::instance ? UIController::instance->GetGoalImageHandlers(objectHandler)
                             : std::vector<GoalImageHandler*>{};
  if (goals.empty()) {
    LowerMovingToUICount();
    return;
  }
  // The burst counted one flight; every further goal it counts for flies a picture of its own,
  // so the settling check waits for the last of them to land.
  if (UIController::instance) {
    // With three goals the count rises by 2, so this burst holds 3 flights; with one goal it stays
    // unchanged. It has to rise before the loop, because a locked icon or a missing picture lowers
    // it during the loop.
    UIController::instance->MovingToUICount += static_cast<int>(goals.size()) - 1;
  }
  const engine::SpriteRenderer* look = objectHandler.SpriteRenderer();
  for (GoalImageHandler* goal : goals) {
    engine::GameObject* effect = GetDeactiveVFX(VFXType::NewGoalMesh);
    auto* picture = effect ? effect->GetComponent<SpriteParticleHandler>() : nullptr;
    if (!picture) {
      // Without a picture to fly, the flight lands at once so the goal still counts.
      if (effect) effect->SetActive(false);
      goal->UpdateHandlerCount();
      LowerMovingToUICount();
      continue;
    }
    engine::Transform& t = effect->transform();
    t.SetLocalScale({kPictureScale, kPictureScale, kPictureScale});
    // The position must be set before MoveGoalUI, which reads it as the start of the flight.
    t.SetPosition(objectHandler.transform().position());
    // Pooled pictures still carry the look of their last flight, so sprite and colour are both
    // overwritten.
    if (picture->_spriteRenderer && look) {
      picture->_spriteRenderer->sprite = look->sprite;
      picture->_spriteRenderer->color = look->color;
    }
    picture->MoveGoalUI(*goal);
  }
}

void VFXController::ExplodeCircles() {
  for (engine::GameObject* trail : smokeTrails) {
    if (trail) trail->SetActive(true);
  }
}

}  // namespace game
