#include "game/play/limit_line.h"

#include "engine/physics/collider_2d.h"
#include "engine/render/world_text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "game/pieces/new_event_manager.h"
#include "game/pieces/physics_related_object_handler.h"
#include "game/play/ui_controller.h"
#include "game/ui/screen_manager.h"
#include "game/ui/sound_manager.h"

#include <string>

namespace game {

namespace {

constexpr int kCountdownSeconds = 3;
constexpr float kPulseSeconds = 0.5f;

PhysicsRelatedObjectHandler* PartOf(engine::Collider2D* collider) {
  // Inactive objects too: a part that leaves because it was switched off still has to go.
  return collider ? collider->GetComponentInParent<PhysicsRelatedObjectHandler>(true) : nullptr;
}

/// An expired token that once had an owner (an empty one stands for an entry without a token).
bool WasDestroyed(const std::weak_ptr<void>& life) {
  const std::weak_ptr<void> none;
  return life.expired() && (life.owner_before(none) || none.owner_before(life));
}

}  // namespace

void LimitLine::Awake() {
  const engine::Transform* slider = _slider.get();
  _sliderFirstXScale = slider ? slider->localScale().x : 1;
  _currentCountdown = kCountdownSeconds;
}

void LimitLine::OnEnable() {
  _executed = NewEventManager::OnObjectExecutedOnHalfExplodeOrFinish().Subscribe(
      [this](PhysicsRelatedObjectHandler& part) { RemoveFromOverLimitList(&part); });
}

void LimitLine::OnDisable() { _executed.Reset(); }

void LimitLine::OnTriggerEnter2D(engine::Collider2D* other) {
  if (PhysicsRelatedObjectHandler* part = PartOf(other)) OnEnter(*part);
}

void LimitLine::OnTriggerExit2D(engine::Collider2D* other) {
  if (PhysicsRelatedObjectHandler* part = PartOf(other)) OnExit(*part);
}

void LimitLine::OnEnter(PhysicsRelatedObjectHandler& part) {
  part.SetTriggeredRedLine(this);
  // A piece falling through on its way down is counted only if its first drop ends in the area.
  if (part.IsInitalDrop) return;
  Append(part);
  StartCountdown();
}

void LimitLine::OnExit(PhysicsRelatedObjectHandler& part) {
  part.SetTriggeredRedLine(nullptr);
  RemoveFromOverLimitList(&part);
}

void LimitLine::Append(PhysicsRelatedObjectHandler& part) {
  _overLimitLives.resize(_overLimitExplodables.size());
  _overLimitExplodables.push_back(&part);
  _overLimitLives.push_back(part.LifeToken());
}

void LimitLine::RemoveFromOverLimitList(PhysicsRelatedObjectHandler* part) {
  // Entries added without a token (straight into the public list) count as alive.
  _overLimitLives.resize(_overLimitExplodables.size());
  for (std::size_t i = 0; i < _overLimitExplodables.size();) {
    const bool gone = _overLimitExplodables[i] == nullptr || WasDestroyed(_overLimitLives[i]);
    if (gone) {
      _overLimitExplodables.erase(_overLimitExplodables.begin() + static_cast<std::ptrdiff_t>(i));
      _overLimitLives.erase(_overLimitLives.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (std::size_t i = 0; i < _overLimitExplodables.size(); ++i) {
    if (_overLimitExplodables[i] == part) {
      _overLimitExplodables.erase(_overLimitExplodables.begin() + static_cast<std::ptrdiff_t>(i));
      _overLimitLives.erase(_overLimitLives.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  if (_overLimitExplodables.empty()) StopCountdown();
}

bool LimitLine::IsCountdownActive() const {
  return _countdownObject && _countdownObject->gameObject()->activeSelf();
}

void LimitLine::StartCountdown() {
  // More parts do not restart a running countdown.
  if (IsCountdownActive()) return;
  ResetCountdown();
  engine::Transform* display = _countdownObject.get();
  if (display) display->gameObject()->SetActive(true);
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayCountdownTick();
  if (engine::Transform* slider = _slider.get()) {
    engine::Tweens::ScaleX(*slider, 0, static_cast<float>(kCountdownSeconds))
        .SetEase(engine::Ease::Linear);
  }
  _countdownSequence = engine::Tweens::Sequence();
  if (display) {
    _countdownSequence
        .Append(engine::Tweens::Scale(*display, 0.8f, kPulseSeconds).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::Scale(*display, 1.0f, kPulseSeconds).SetEase(engine::Ease::Linear));
  } else {
    _countdownSequence.AppendInterval(2 * kPulseSeconds);
  }
  _countdownSequence.AppendCallback([this] { CountdownReduce(); });
  _countdownSequence.SetLoops(-1).SetTarget(this, LifeToken());
}

void LimitLine::CountdownReduce() {
  _currentCountdown -= 1;
  ShowSeconds();
  if (_currentCountdown != 0) {
    // 2 and 1 tick as the 3 did; 0 opens the fail instead.
    if (SoundManager* sounds = SoundManager::instance) sounds->PlayCountdownTick();
    return;
  }
  StopCountdown();
  const UIController* ui = UIController::instance;
  if (ui && ui->isLevelCompleted) return;
  if (!ScreenManager::instance) return;
  const bool outOfMoves = ui && ui->hasMoveCount && ui->movesCount <= 0;
  ScreenManager::instance->ChangeScreen(outOfMoves ? ScreenType::FAIL_REDLINE_MOVE
                                                   : ScreenType::FAIL_REDLINE);
}

void LimitLine::ShowSeconds() {
  if (engine::WorldText* text = _secondText.get()) {
    text->text = "00:0" + std::to_string(_currentCountdown);
  }
}

void LimitLine::StopCountdown() {
  _overLimitExplodables.clear();
  _overLimitLives.clear();
  if (IsCountdownActive()) ResetCountdown();
}

void LimitLine::ResetCountdown() {
  // The endless sequence is dropped rather than left paused, and the slider's running shrink is
  // stopped so that it cannot keep writing after the reset.
  _countdownSequence.Kill();
  _currentCountdown = kCountdownSeconds;
  if (engine::Transform* slider = _slider.get()) {
    engine::Tweens::Kill(slider);
    engine::Vector3 scale = slider->localScale();
    scale.x = _sliderFirstXScale;
    slider->SetLocalScale(scale);
  }
  engine::Transform* display = _countdownObject.get();
  if (display) {
    engine::Tweens::Kill(display);
    display->SetLocalScale(engine::Vector3::One());
  }
  ShowSeconds();
  if (display) display->gameObject()->SetActive(false);
}

}  // namespace game
