/*
 * Runs the hammer booster from the press that arms it to the burst of its target. While
 * `hasProcess` is set, `Update` keeps the marker under the pointer and turns a touch release into
 * `ExecutePowerUp`, which chooses a target among the marker's overlaps, spends one hammer and
 * starts the swing. The burst comes later, when the swing's tween completes and calls
 * `ExplodeOther`, which also ends the focus. `_clicked` tells the release that ends the arming
 * press from the one that strikes.
 */
#include "game/boosters/hammer_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "game/boosters/hammer_target.h"
#include "game/boosters/powerup_manager.h"
#include "game/boosters/tutorial_manager.h"
#include "game/core/level_manager.h"
#include "game/core/saved_value.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/object_handler.h"
#include "game/pieces/wood_object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/interaction_controller.h"
#include "game/services/analytics.h"
#include "game/services/game_data_manager.h"

namespace game {

namespace {

constexpr const char* kTutorialHandStepKey = "TutorialHandStep";
// The hand over the second piece the level placed, on arming before the first strike ever.
constexpr engine::Vector3 kHandUnderPiece{0, -0.5f, -2};
constexpr float kHandScaleAtPiece = 1;
constexpr float kHandPulseSeconds = 0.5f;
// The swing: the hammer appears beside and in front of the target, grows, turns its head down,
// hits, springs back and shrinks away.
constexpr engine::Vector3 kEffectBesideTarget{0.5f, -0.5f, -3};
constexpr float kGrowSeconds = 0.3f;
constexpr engine::Vector3 kSwing{30, 0, 30};
constexpr float kSwingSeconds = 0.2f;
constexpr engine::Vector3 kSpringBack{-8, 0, -8};
constexpr float kSpringBackSeconds = 0.1f;
constexpr float kHoldSeconds = 0.1f;
constexpr float kShrinkSeconds = 0.3f;

// Null counts as inactive, so callers can pass list entries unchecked.
bool Active(const ObjectHandler* part) { return part && part->gameObject()->activeInHierarchy(); }

}  // namespace

void HammerController::Awake() {
  BasePowerUpController::Awake();
  // The cached transform is the one `Update` moves; without a collider the field keeps its value.
  if (engine::Collider2D* marker = _hammerCollider.get()) _hammerRect = &marker->transform();
}

// Only arming and cancelling are handled here. The popup, the shop and ignored presses go to the
// base method.
void HammerController::OnClick() {
  switch (DecideClick(ClickFacts())) {
    case BoosterClick::Cancel:
      PutAway();
      break;
    case BoosterClick::Arm:
      Arm();
      break;
    default:
      BasePowerUpController::OnClick();
      break;
  }
}

// Cancels the armed hammer. The count needs no refund, because a hammer is spent only in
// `ExecutePowerUp`.
void HammerController::PutAway() {
  if (PowerupManager* manager = PowerupManager::instance) {
    manager->SetCurrentPowerUpController(nullptr);
  }
  SetActiveDimmer(false);
  if (TutorialManager* tutorials = TutorialManager::instance) tutorials->StopScaleAnimation();
  hasProcess = false;
}

void HammerController::Arm() {
  if (PowerupManager* manager = PowerupManager::instance) {
    manager->SetCurrentPowerUpController(this);
  }
  // Set before `EnablePowerUp`, which takes it back when the board holds nothing to strike.
  hasProcess = true;
  DisableFocusButtonArea();
  EnablePowerUp();
  // The key is saved by the first strike, so until then each arming moves the hand from wherever
  // it pulses to the second placed piece.
  if (engine::PlayerPrefs::HasKey(kTutorialHandStepKey)) return;
  TutorialManager* tutorials = TutorialManager::instance;
  if (!tutorials) return;
  tutorials->StopScaleAnimation();
  const CircleSlotManager* slots = CircleSlotManager::Instance;
  if (slots && slots->LevelEditorExploadables.size() >= 2 && slots->LevelEditorExploadables[1]) {
    // For a piece at (2, 1, 0) the hand pulses at (2, 0.5, -2).
    tutorials->StartScaleAnimation(
        slots->LevelEditorExploadables[1]->transform().position() + kHandUnderPiece,
        kHandScaleAtPiece, kHandPulseSeconds);
  }
}

// Turns the focus on only if pieces or placed obstacles are on the board; one placed obstacle
// alone is enough.
void HammerController::EnablePowerUp() {
  if (ClickFacts().board.BoardCount() > 0) {
    SetActiveDimmer(true);
  } else {
    hasProcess = false;
  }
}

// Spends the hammer as soon as a target is found, while the burst waits for the swing. With no
// target nothing is spent and the hammer stays armed.
void HammerController::ExecutePowerUp() {
  engine::Collider2D* marker = _hammerCollider.get();
  if (!marker) return;
  ObjectHandler* target = GetClosestOverlappingSingleExplode(marker->transform().position(),
                                                             GetOverlappingColliders(marker));
  if (!target) return;  // the next release tries again
  HammerAnimation(target);
  // Saved at the strike and not at arming, so a hammer that is put away unused leaves the hand's
  // lesson due.
  if (!engine::PlayerPrefs::HasKey(kTutorialHandStepKey)) {
    engine::PlayerPrefs::SetInt(kTutorialHandStepKey, 1);
  }
  // Resets the guard so that the next arming again ignores its own release.
  _clicked = false;
  DecreaseCount(1);
  // Must follow the decrease, since the look is chosen from the count: going from 1 to 0 switches
  // the button to its out-of-stock look.
  AdjustButton();
  if (GameDataManager* data = GameDataManager::instance) {
    data->SetUsedHammerCount(data->UsedHammerCount() + 1);
    if (Analytics* analytics = Analytics::Instance) {
      analytics->PowerUpUsed(LevelNumber(), data->UsedHammerCount(), "Hammer");
    }
  }
}

// The one switch for what being armed changes: the interaction controller's focus flag,
// `hasProcess`, the dimmer with `_isFocused`, and the marker object. They are set together so that
// none is left on after a cancel or a hit.
void HammerController::SetActiveDimmer(bool isActive) {
  if (InteractionController* input = InteractionController::Instance) {
    input->isPowerupFocus = isActive;
  }
  hasProcess = isActive;
  if (isActive) {
    EnableFocusArea();
  } else {
    DisableFocusArea();
  }
  if (engine::Collider2D* marker = _hammerCollider.get()) marker->gameObject()->SetActive(isActive);
}

void HammerController::Update() {
  if (!hasProcess) return;
  engine::Transform* marker = _hammerRect.get();
  const engine::Camera* camera = engine::Camera::main();
  if (marker && camera) {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // The marker's distance from the camera along z, passed so that the marker keeps its own
    // depth: a camera at z -10 and a marker at -2 give 8.
    const float depth = marker->position().z - camera->transform().position().z;
    marker->SetPosition(camera->ScreenToWorldPoint({pointer.x, pointer.y, depth}));
  }
  // The marker has moved by now, so a strike uses this frame's pointer position.
  if (engine::Input::touchCount() == 0) return;
  const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
  // A canceled touch counts as a release.
  if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled) return;
  // The release of the press that armed the hammer is seen here first; the next one strikes.
  if (!_clicked) {
    _clicked = true;
    return;
  }
  // A release on a button or an open popup belongs to the interface and strikes nothing.
  if (engine::EventSystem::IsPointerOverGameObject()) return;
  ExecutePowerUp();
}

std::vector<engine::Collider2D*> HammerController::GetOverlappingColliders(
    engine::Collider2D* collider) const {
  std::vector<engine::Collider2D*> found;
  if (!collider) return found;
  engine::ContactFilter2D filter;  // every layer, no triggers
  engine::Physics2D::OverlapCollider(collider, filter, found);
  return found;
}

ObjectHandler* HammerController::GetClosestOverlappingSingleExplode(
    engine::Vector3 selfColliderPos, const std::vector<engine::Collider2D*>& overlappingColliders) {
  std::vector<HammerCandidate> candidates;
  std::vector<ObjectHandler*> parts;
  candidates.reserve(overlappingColliders.size());
  for (const engine::Collider2D* collider : overlappingColliders) {
    ObjectHandler* part = collider->GetComponentInParent<ObjectHandler>();
    // Pushed even when null, so that `parts` and `candidates` stay index for index and the chosen
    // index can be read back in `parts`.
    parts.push_back(part);
    candidates.push_back({collider->transform().position(),
                          part ? std::optional(part->ObjectType()) : std::nullopt});
  }
  const std::optional<std::size_t> chosen = ChooseHammerTarget(candidates, selfColliderPos);
  return chosen ? parts[*chosen] : nullptr;
}

// Bursts the whole piece that `handler` belongs to, its wood plates before its inside parts. A
// handler without a parent piece does nothing.
void HammerController::ExplodeSinglesFromMultiple(ObjectHandler* handler) {
  ExplodableMultiObjectHandler* piece = handler ? handler->ParentMultiObjectHandler() : nullptr;
  if (!piece) return;
  // Copies: a burst changes the piece's lists.
  const std::vector<WoodObjectHandler*> plates = piece->GetAllObstacleHandlers();
  for (WoodObjectHandler* plate : plates) {
    if (Active(plate) && !plate->IsExecuted()) plate->Execute();
  }
  // A part already bursting (an inside object going with its layer) is not counted twice.
  const std::vector<ObjectHandler*> parts = piece->GetAllInsideHandlers();
  for (ObjectHandler* part : parts) {
    if (Active(part) && !part->IsExecuted()) part->Execute();
  }
}

void HammerController::HammerAnimation(ObjectHandler* otherHandler) {
  hasProcess = false;  // the marker stops; the dimmer stays until the hit
  if (engine::Transform* light = _lightObject.get()) light->gameObject()->SetActive(true);
  const engine::GameObject* prefab = _hammerAnimPrefab.get();
  if (!prefab) return;
  engine::GameObject* effect = engine::GameObject::Instantiate(*prefab);
  effect->transform().SetPosition(otherHandler->transform().position() + kEffectBesideTarget);
  effect->transform().SetRotation(engine::Quaternion::Identity());
  // Starts at zero so that the first tween grows the hammer out of nothing.
  effect->transform().SetLocalScale({0, 0, 0});
  effect->SetActive(true);  // its chips and its sound wait for the hit
  // The tweens run on after this method returns, so the callbacks hold Refs and test them instead
  // of keeping raw pointers.
  engine::Ref<HammerController> self(this);
  engine::Ref<ObjectHandler> target(otherHandler);
  engine::Ref<engine::GameObject> hammer(effect);
  // Each stage starts when the one before completes, so the hit falls 0.3 + 0.2 = 0.5 seconds
  // after the strike.
  engine::Tweens::Scale(effect->transform(), 1.0f, kGrowSeconds)
      .SetEase(engine::Ease::InOutExpo)
      .OnComplete([self, target, hammer] {
        engine::GameObject* swung = hammer.get();
        if (!swung) return;
        engine::Tweens::LocalRotateAdd(swung->transform(), kSwing, kSwingSeconds)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([self, target, hammer] {
              HammerController* controller = self.get();
              if (controller && hammer) controller->ExplodeOther(target.get(), hammer.get());
            });
      });
}

// The moment of the hit. `otherHandler` may be null if the target went away during the swing; the
// focus still ends and the hammer still springs back. `hammer` must not be null.
void HammerController::ExplodeOther(ObjectHandler* otherHandler, engine::GameObject* hammer) {
  if (otherHandler) {
    // The target's type decides whether it bursts by itself or takes its whole piece with it.
    if (StrikesAlone(otherHandler->ObjectType())) {
      otherHandler->ExecuteWithoutForce();
    } else {
      ExplodeSinglesFromMultiple(otherHandler);
    }
  }
  // `HammerAnimation` cleared only `hasProcess`; this releases the dimmer, the marker and the
  // input flag.
  SetActiveDimmer(false);
  if (TutorialManager* tutorials = TutorialManager::instance) tutorials->StopScaleAnimation();
  if (SavedSwitch("Sound")) {
    for (engine::AudioSource* audio : hammer->GetComponentsInChildren<engine::AudioSource>()) {
      audio->Play();
    }
  }
  for (engine::ParticleSystem* chips : hammer->GetComponentsInChildren<engine::ParticleSystem>()) {
    chips->Play();
  }
  engine::Ref<HammerController> self(this);
  engine::Ref<engine::GameObject> effect(hammer);
  engine::Tweens::LocalRotateAdd(hammer->transform(), kSpringBack, kSpringBackSeconds)
      .OnComplete([self, effect] {
        engine::GameObject* done = effect.get();
        if (!done) return;
        // After the 0.1 second spring back come a 0.1 second hold and a 0.3 second shrink, so the
        // effect is destroyed about 0.5 seconds after the hit.
        engine::Tweens::Scale(done->transform(), 0.0f, kShrinkSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetDelay(kHoldSeconds)
            .OnComplete([self, effect] {
              HammerController* controller = self.get();
              const LevelManager* levels = LevelManager::Instance;
              engine::Transform* light = controller ? controller->_lightObject.get() : nullptr;
              // The light goes out unless the level manager reports light of its own; without a
              // level manager it goes out too.
              if (light && !(levels && levels->HasLight())) light->gameObject()->SetActive(false);
              // Does not depend on the controller, so the effect is removed even if the booster is
              // already gone.
              if (engine::GameObject* gone = effect.get()) engine::GameObject::Destroy(gone);
            });
      });
}

}  // namespace game
