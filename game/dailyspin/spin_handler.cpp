/*
 * Builds the wheel's slices, turns it to a drawn slice and reports the reward. Initialize has to
 * come before Spin, which does nothing without rewards. Spin stores the draw in selectedSection,
 * and the tween's completion looks the reward up there, while Skip works it out from the angle the
 * wheel has reached. TurnTo applies each step of the tween and drives the pin.
 */
#include "game/dailyspin/spin_handler.h"

#include "engine/runtime/engine_context.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "game/dailyspin/daily_luck.h"
#include "game/dailyspin/spin_slice_handler.h"
#include "game/dailyspin/spin_wheel.h"
#include "game/economy/reward_base.h"
#include "game/ui/sound_manager.h"

namespace game {
namespace {

constexpr float kPinAngle = -20;
constexpr float kPinSeconds = 0.05f;

/// How many of `colours` the faces take in turn: the most that go round `slices` evenly, so the
/// last face and the first differ too.
int ColourCycle(int slices, int colours) {
  // With 8 slices and 5 colours, 5 leaves a remainder and 4 divides evenly, so four colours go
  // round twice.
  for (int k = colours; k >= 2; --k) {
    if (slices % k == 0) return k;
  }
  return colours;
}

}  // namespace

void SpinHandler::Initialize(std::shared_ptr<const SpinLuck> luck) {
  for (const engine::Ref<engine::GameObject>& slice : _slices) {
    if (engine::GameObject* old = slice.get()) engine::GameObject::Destroy(old);
  }
  _slices.clear();
  spinLuck = std::move(luck);
  engine::Transform* parent = spinSliceParent.get();
  engine::GameObject* prefab = spinSlicePrefab.get();
  if (!spinLuck || !parent || !prefab) return;
  const int n = static_cast<int>(spinLuck->Rewards.size());
  const int colours = ColourCycle(n, static_cast<int>(sliceColors.size()));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* made = engine::GameObject::Instantiate(*prefab, parent->gameObject());
    const engine::Vector3 euler = made->transform().localEulerAngles();
    // The half slice in SliceRotation centres slice 0 on angle 0: with 8 slices it is turned to
    // 22.5 and its face runs 45 degrees clockwise, from 22.5 to -22.5. The prefab's x and y angles
    // are kept.
    made->transform().SetLocalEulerAngles({euler.x, euler.y, SliceRotation(n, i)});
    made->SetActive(true);
    if (auto* slice = made->GetComponent<SpinSliceHandler>()) {
      const RewardBase& reward = *spinLuck->Rewards[static_cast<std::size_t>(i)];
      slice->InitializeSpinSlice(SpinSliceHandler::ValueText(reward),
                                 SpinSliceHandler::PictureOf(reward));
      // With no colours the modulo below would divide by zero.
      if (colours > 0) {
        slice->SetShare(static_cast<float>(SliceAngle(n)),
                        sliceColors[static_cast<std::size_t>(i % colours)]);
      }
    }
    _slices.emplace_back(made);
  }
}

// With no rewards it returns before any tween starts, and onComplete is not called.
void SpinHandler::Spin(std::function<void(std::shared_ptr<const RewardBase>)> onComplete) {
  const int n = spinLuck ? static_cast<int>(spinLuck->Rewards.size()) : 0;
  if (n == 0) return;
  const SpinDraw draw = DrawSpin(n, _random);
  selectedSection = draw.section;
  randomSpinValue = draw.offset;
  SpinRoutine(TargetAngle(n, draw), std::move(onComplete));
}

// The target is an absolute angle, not a distance: from 90 to 955 the wheel turns 865 degrees.
// Setting _lastStep to the starting angle keeps the pin from flicking on the first step because of
// an earlier spin. The callbacks hold a Ref, so they do nothing once the wheel is destroyed.
void SpinHandler::SpinRoutine(float target,
                              std::function<void(std::shared_ptr<const RewardBase>)> onComplete) {
  targetAngle = target;
  const bool unscaled = engine::Time::TimeScale() == 0;
  const float from = transform().localEulerAngles().z;
  _lastStep = from;
  engine::Ref<SpinHandler> self(this);
  spinTween =
      engine::Tweens::Float(from, target, spinDuration,
                            [self, unscaled](float angle) {
                              if (SpinHandler* wheel = self.get()) {
                                wheel->TurnTo(angle, unscaled);
                              }
                            })
          .SetEase(spinCurve)
          .SetUpdate(unscaled)
          .SetTarget(this, LifeToken())
          .OnComplete([self, onComplete = std::move(onComplete)] {
            const SpinHandler* wheel = self.get();
            if (!wheel || !wheel->spinLuck) return;
            onComplete(wheel->spinLuck->Rewards[static_cast<std::size_t>(wheel->selectedSection)]);
          });
}

void SpinHandler::KillTween() { spinTween.Kill(); }

// The reward follows the wheel's present angle, not selectedSection, so it can differ from the one
// drawn.
std::shared_ptr<const RewardBase> SpinHandler::Skip() {
  KillTween();
  const int n = spinLuck ? static_cast<int>(spinLuck->Rewards.size()) : 0;
  if (n == 0) return nullptr;
  const int slice = SliceAt(n, transform().localEulerAngles().z);
  return spinLuck->Rewards[static_cast<std::size_t>(slice)];
}

void SpinHandler::ResetRotations() {
  transform().SetLocalEulerAngles({0, 0, 0});
  if (engine::Transform* mid = wheelMid.get()) mid->SetLocalEulerAngles({0, 0, 0});
}

void SpinHandler::Awake() {
  engine::Runtime* runtime = engine::EngineContext::Current().runtime();
  // Without a runtime the seed comes from two equal default times, so the draws repeat from run to
  // run.
  const engine::DateTime now = runtime ? runtime->clock().LocalNow() : engine::DateTime{};
  _random.Seed(static_cast<std::uint64_t>(now.SecondsSince({})));
}

void SpinHandler::TurnTo(float angle, bool unscaled) {
  transform().SetLocalEulerAngles({0, 0, angle});
  if (engine::Transform* mid = wheelMid.get()) mid->SetLocalEulerAngles({0, 0, angle});
  if (!PinFlicks(angle, _lastStep)) return;
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayTap();
  engine::Transform* pin = wheelPin.get();
  if (!pin) return;
  // A flick takes 0.1 seconds and a fast wheel can pass the next step sooner; two sequences would
  // then turn the pin at once.
  _pinFlick.Kill();
  _pinFlick = engine::Tweens::Sequence()
                  .Append(engine::Tweens::LocalRotate(*pin, {0, 0, kPinAngle}, kPinSeconds))
                  .Append(engine::Tweens::LocalRotate(*pin, {0, 0, 0}, kPinSeconds))
                  .SetUpdate(unscaled);
}

}  // namespace game
