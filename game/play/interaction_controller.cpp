#include "game/play/interaction_controller.h"

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "game/core/event_manager.h"
#include "game/core/level_controller.h"
#include "game/core/saved_value.h"
#include "game/pieces/bomb_object_handler.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/physics_related_object_handler.h"
#include "game/pieces/special_pieces.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/line_renderer_handler.h"
#include "game/play/ui_controller.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/sound_manager.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

constexpr const char* kTutorialKey = "Tutorial";
// Where a reversed triangle's aim line starts (world heights): its point hangs below the
// spawn point, deeper for the bigger outer layers.
constexpr float kReversedTriangleTopBig = 3.27f;
constexpr float kReversedTriangleTopSmall = 3.15f;
constexpr int kBigOuterLayerOrder = 3;
// A bomb ball's aim line starts this much above the spawn height.
constexpr float kBombBallTopRaise = 0.04f;
// How far down the landing is looked for (world units): past the floor from anywhere on screen.
constexpr float kLandingReach = 20;

bool InputBlocked(const InteractionController& self) {
  if (const LevelController* level = LevelController::instance;
      level && level->currentGameState == GameStates::Finish) {
    return true;
  }
  if (self.isPowerupFocus || !self.isInteractionReady) return true;
  if (!self.canMove) return true;
  if (const UIController* ui = UIController::instance) {
    if (ui->hasMoveCount && ui->movesCount <= 0) return true;
    if (ui->isLevelCompleted) return true;
  }
  // The interface raycast last: it is the one check that costs.
  return engine::EventSystem::IsPointerOverGameObject();
}

}  // namespace

void InteractionController::Awake() { Instance = this; }

void InteractionController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void InteractionController::OnEnable() {
  EventManager* hub = EventManager::instance;
  if (!hub) return;
  _finish = hub->SubscribeOnFinishLevel([this](bool isWin) { OnFinishLevel(isWin); });
}

void InteractionController::OnDisable() { _finish.Reset(); }

void InteractionController::SetBorderValue(float currentObjectSize) {
  realBorderValue = borderValue - currentObjectSize * 0.5f;
  canMove = true;
}

void InteractionController::OnFinishLevel(bool isWin) {
  LineRendererHandler* line = _lineRendererHandler.get();
  if (!line) return;
  line->HideLanding();
  if (isWin) line->gameObject()->SetActive(false);
}

void InteractionController::SetCirclePosition(engine::Transform& t) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 piece = t.position();
  const engine::Vector3 pointer = engine::Input::mousePosition();
  const float depth = engine::Vector3::Distance(camera->transform().position(), piece);
  const engine::Vector3 finger = camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});

  const float k = engine::mathf::Clamp01(horizontalSpeed * engine::Time::DeltaTime());
  // A piece wider than the container is pinned to the middle rather than given an empty range.
  const float limit = std::max(0.0f, realBorderValue);
  const float x = std::clamp(piece.x + (finger.x - piece.x) * k, -limit, limit);

  if (LineRendererHandler* line = _lineRendererHandler.get()) line->SetPositionX(x);
  t.SetPosition({x, piece.y, piece.z});
}

float InteractionController::AimLineTopHeight(ExplodableMultiObjectHandler& piece) const {
  const CircleSlotManager* slots = CircleSlotManager::Instance;
  // The held piece sits at the spawn point, so its own height stands in for a missing one.
  const float spawnHeight =
      slots && slots->SpawnPoint ? slots->SpawnPoint->position().y : piece.transform().position().y;
  const DefaultObjectHandler* outer = piece.GetOuterMostDefaultObjectHandler();
  if (outer && outer->ObjectType() == ObjectType::Default &&
      outer->ObjectShape() == ObjectShape::Triangle && piece.IsReverse()) {
    return piece.OuterMostLayerOrder >= kBigOuterLayerOrder ? kReversedTriangleTopBig
                                                            : kReversedTriangleTopSmall;
  }
  const bool bomb = dynamic_cast<const BombObjectHandler*>(piece.GetOuterMostObjectHandler());
  return bomb ? spawnHeight + kBombBallTopRaise : spawnHeight;
}

void InteractionController::ShowLanding(ExplodableMultiObjectHandler& piece) {
  const auto* outer = dynamic_cast<PhysicsRelatedObjectHandler*>(piece.GetOuterMostObjectHandler());
  const auto* collider =
      outer ? dynamic_cast<const engine::PolygonCollider2D*>(outer->Collider()) : nullptr;
  if (!collider || collider->pathCount() == 0) {
    _lineRendererHandler->HideLanding();
    return;
  }
  // Every part of the held piece is a trigger, which the cast passes by: only the pile, the
  // container and the obstacles stop it.
  const engine::RaycastHit2D hit = collider->Cast({0, -1}, kLandingReach);
  const float drop = hit ? hit.distance : kLandingReach;

  const engine::Transform& t = collider->transform();
  const engine::Vector2 offset = collider->offset();
  std::vector<engine::Vector3> outline;
  float bottom = t.position().y - drop;
  for (const engine::Vector2& p : collider->GetPath(0)) {
    engine::Vector3 w = t.TransformPoint({p.x + offset.x, p.y + offset.y, 0});
    w.y -= drop;
    bottom = outline.empty() ? w.y : std::min(bottom, w.y);
    outline.push_back(w);
  }
  _lineRendererHandler->SetLanding(bottom, outline);
}

void InteractionController::Update() {
  if (engine::Input::touchCount() < 1 || InputBlocked(*this)) return;
  const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;

  if (phase == engine::TouchPhase::Moved || phase == engine::TouchPhase::Stationary) {
    if (!isDragging) {
      // The pointer-over-interface test of the gate above already covers the first touch.
      isSwipe = false;
      CircleSlotManager* slots = CircleSlotManager::Instance;
      _currentCircleHandler = slots ? slots->GetCurrentObjectHandler() : nullptr;
      if (!_currentCircleHandler) return;
      isDragging = true;
      if (!SavedSwitch(kTutorialKey)) {
        engine::PlayerPrefs::SetInt(kTutorialKey, 1);
        if (CanvasController* canvas = CanvasController::instance) {
          canvas->StopScaleHandIcon();
          canvas->CloseOnboardingPanel();
        }
      }
    }
    isSwipe = true;
    if (!_currentCircleHandler) return;
    SetCirclePosition(_currentCircleHandler->transform());
    const float y = AimLineTopHeight(*_currentCircleHandler);
    if (LineRendererHandler* line = _lineRendererHandler.get()) {
      line->SetPositionY(y);
      line->SetLineRenderer();
      ShowLanding(*_currentCircleHandler);
    }
    return;
  }

  if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) {
    if (LineRendererHandler* line = _lineRendererHandler.get()) line->DisableLineRenderer();
    if (_currentCircleHandler && BreaksPhysicsList.empty()) {
      if (SoundManager* sound = SoundManager::instance) sound->PlaySound();
      canMove = false;
      _currentCircleHandler->OnMouseButtonUp();
      CircleSlotManager* slots = CircleSlotManager::Instance;
      if (slots) slots->ResetCurrentCircle();
      isInteractionReady = false;
      // A colour ball or a bomb ball uses up its booster instead of a move.
      const bool special =
          HasColourBall(*_currentCircleHandler) || HasBombBall(*_currentCircleHandler);
      if (UIController* ui = UIController::instance; ui && !special) ui->AddMovesCount(-1);
      if (slots) slots->SpawnNewCircleWithDelay();
      _currentCircleHandler = nullptr;
    }
    isDragging = false;
  }
}

}  // namespace game
