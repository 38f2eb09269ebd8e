#include "app/autoplay.h"

#include "app/headless_game.h"
#include "app/options.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/host/headless_driver.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "game/boosters/powerup_manager.h"
#include "game/core/event_manager.h"
#include "game/core/vocabulary.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/new_event_manager.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/interaction_controller.h"
#include "game/play/ui_controller.h"
#include "game/ui/screen_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {
namespace {

constexpr std::int64_t kFinger = 1;
// Close enough to the aim to let go (world units), and the longest a drag may take (frames).
constexpr float kAimTolerance = 0.03f;
constexpr int kMaxDragFrames = 150;
// Board pieces whose centres lie this close to a column count for its height (world units).
constexpr float kColumnHalfWidth = 0.55f;
constexpr int kColumns = 9;

engine::Vector2 ScreenPoint(float worldX, float worldY) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return {};
  const engine::Vector3 p = camera->WorldToScreenPoint({worldX, worldY, 0});
  return {p.x, p.y};
}

/// The claim button of a booster's introduction once it has popped in, or nullptr: the board
/// waits for it meanwhile.
const engine::Button* ClaimReady() {
  const game::PowerupManager* boosters = game::PowerupManager::instance;
  const engine::GameObject* panel = boosters ? boosters->Booster_BasePanel.get() : nullptr;
  if (!panel || !panel->activeInHierarchy()) return nullptr;
  const engine::Button* claim = boosters->ClaimButton.get();
  const engine::Transform* body = boosters->Booster_AnimationPanel.get();
  const bool shown = claim && body && body->localScale().x >= 1 &&
                     claim->transform().localScale().x >= 1 && claim->IsInteractable();
  return shown ? claim : nullptr;
}

bool IntroductionOpen() {
  const game::PowerupManager* boosters = game::PowerupManager::instance;
  const engine::GameObject* panel = boosters ? boosters->Booster_BasePanel.get() : nullptr;
  return panel && panel->activeInHierarchy();
}

std::vector<game::ExplodableMultiObjectHandler*> BoardPieces() {
  return game::CircleSlotManager::Instance
             ? game::CircleSlotManager::Instance->GetAllActiveMultiObjectsInGame()
             : std::vector<game::ExplodableMultiObjectHandler*>{};
}

}  // namespace

float AutoplayBot::ChooseTarget(float border) const {
  game::ExplodableMultiObjectHandler* held =
      game::CircleSlotManager::Instance->GetCurrentObjectHandler();
  const game::DefaultObjectHandler* top = held->GetActiveOuterMostDefaultObjectHandler();
  const std::vector<game::ExplodableMultiObjectHandler*> board = BoardPieces();

  // To win: the highest top of the same colour, the one nothing covers. To lose: the highest top
  // of another colour, so the pile grows without bursting.
  float bestY = -std::numeric_limits<float>::infinity();
  float bestX = 0;
  bool found = false;
  if (top) {
    for (game::ExplodableMultiObjectHandler* piece : board) {
      const game::DefaultObjectHandler* layer = piece->GetActiveOuterMostDefaultObjectHandler();
      if (!layer || (layer->GetColor() == top->GetColor()) != (style == Style::Win)) continue;
      const engine::Vector3 p = layer->transform().position();
      if (std::abs(p.x) > border + kColumnHalfWidth) continue;
      if (p.y > bestY) bestY = p.y, bestX = p.x, found = true;
    }
  }
  if (found) return std::clamp(bestX, -border, border);
  if (style == Style::Lose) return -border;

  // Otherwise the lowest column, so the pile stays under the red line.
  float lowest = std::numeric_limits<float>::infinity();
  float lowestX = 0;
  for (int i = 0; i < kColumns; ++i) {
    const float x = -border + 2 * border * static_cast<float>(i) / (kColumns - 1);
    float height = -std::numeric_limits<float>::infinity();
    for (game::ExplodableMultiObjectHandler* piece : board) {
      const engine::Vector3 p = piece->transform().position();
      if (std::abs(p.x - x) < kColumnHalfWidth) height = std::max(height, p.y);
    }
    if (height < lowest) lowest = height, lowestX = x;
  }
  return lowestX;
}

void AutoplayBot::Feed(engine::InputSystem& system) {
  game::InteractionController* aim = game::InteractionController::Instance;
  game::CircleSlotManager* slots = game::CircleSlotManager::Instance;
  game::UIController* ui = game::UIController::instance;
  if (!aim || !slots || !ui) return;
  game::ExplodableMultiObjectHandler* held = slots->GetCurrentObjectHandler();
  const float spawnY = slots->SpawnPoint ? slots->SpawnPoint->position().y : 0;

  if (_state == State::Tapping) {
    system.Release(engine::PointerSource::Script, kFinger, _tapAt);
    _state = State::Waiting;
    return;
  }
  if (_state == State::Waiting) {
    if (const engine::Button* claim = ClaimReady()) {
      const engine::Vector3 at = claim->transform().position();
      Tap(system, {at.x, at.y});
      return;
    }
    if (IntroductionOpen()) return;
    if (!held || !aim->isInteractionReady || !aim->canMove || ui->isLevelCompleted) return;
    _targetX = ChooseTarget(aim->realBorderValue);
    _dragFrames = 0;
    _state = State::Dragging;
    system.Press(engine::PointerSource::Script, kFinger, ScreenPoint(_targetX, spawnY));
    return;
  }

  ++_dragFrames;
  // A release counts only once the touch has started a drag (a frame after the press).
  const bool arrived = held && aim->isDragging &&
                       std::abs(held->transform().position().x - _targetX) < kAimTolerance;
  if (!held || arrived || _dragFrames >= kMaxDragFrames) {
    system.Release(engine::PointerSource::Script, kFinger, ScreenPoint(_targetX, spawnY));
    _state = State::Waiting;
    return;
  }
  system.Drag(engine::PointerSource::Script, kFinger, ScreenPoint(_targetX, spawnY));
}

void AutoplayBot::Tap(engine::InputSystem& system, engine::Vector2 screen) {
  _tapAt = screen;
  system.Press(engine::PointerSource::Script, kFinger, screen);
  _state = State::Tapping;
}

void AutoplayBot::Abort(engine::InputSystem& system) {
  if (_state == State::Waiting) return;
  system.Cancel(engine::PointerSource::Script, kFinger);
  _state = State::Waiting;
}

std::string FailOutcome(game::ScreenType screen) {
  switch (screen) {
    case game::ScreenType::FAIL_MOVE:
      return "fail_moves";
    case game::ScreenType::FAIL_REDLINE:
    case game::ScreenType::FAIL_REDLINE_MOVE:
      return "fail_redline";
    default:
      return "";
  }
}

LevelWatcher::LevelWatcher() {
  if (game::ScreenManager* screens = game::ScreenManager::instance) {
    _screenRequests = screens->onScreenRequested.Subscribe([this](game::ScreenType screen) {
      if (const std::string fail = FailOutcome(screen); !Decided() && !fail.empty()) {
        _outcome = fail;
      }
    });
  }
  if (game::EventManager* hub = game::EventManager::instance) {
    _finish = hub->SubscribeOnFinishLevel([this](bool isWin) {
      if (isWin && !Decided()) _outcome = "win";
    });
  }
  _burstReports = game::NewEventManager::OnObjectExecuted().Subscribe(
      [this](game::DefaultObjectHandler&) { ++_bursts; });
}

LevelReport LevelWatcher::Report(long frames, double seconds) const {
  LevelReport report;
  report.outcome = _outcome;
  report.bursts = _bursts;
  report.frames = frames;
  report.seconds = seconds;
  if (const game::UIController* ui = game::UIController::instance) {
    report.movesLeft = ui->movesCount;
    report.movesUsed = ui->UsedMovesCount();
    for (const game::GoalImageHandler* goal : ui->goalImageHandlers) {
      report.goals.push_back({std::string(game::ToString(goal->colorType)),
                              std::string(game::ToString(goal->ObjectType)), goal->CurrentValue()});
    }
  }
  return report;
}

std::string LevelReport::ToJson() const {
  nlohmann::ordered_json goalsJson = nlohmann::ordered_json::array();
  for (const GoalReport& goal : goals) {
    goalsJson.push_back({{"colorType", goal.colorType},
                         {"objectType", goal.objectType},
                         {"remaining", goal.remaining}});
  }
  const nlohmann::ordered_json json = {
      {"level", level},          {"seed", seed},
      {"outcome", outcome},      {"moves_used", movesUsed},
      {"moves_left", movesLeft}, {"bursts", bursts},
      {"goals", goalsJson},      {"frames", frames},
      {"seconds", seconds},
  };
  return json.dump();
}

LevelReport PlayLevel(const game::ContentCatalog& content, const LevelRun& run) {
  LevelReport report;
  AutoplayBot bot;
  HeadlessGame game(run.autoplay ? &bot : nullptr, run.script);
  Options options;
  options.level = run.level;
  options.seed = run.seed;
  std::string error;
  if (!game.Start(options, content, run.spriteBakePixels, error)) {
    engine::Log::Error(error);
  } else {
    LevelWatcher watcher;
    engine::HeadlessDriver& driver = game.driver();
    const int maxFrames = static_cast<int>(run.maxSeconds / driver.frameSeconds());
    long frames = 0;
    driver.RunUntil([&] { return ++frames, watcher.Decided(); }, maxFrames);
    report = watcher.Report(frames, static_cast<double>(frames) * driver.frameSeconds());
  }
  report.level = run.level;
  report.seed = run.seed;
  return report;
}

}  // namespace app
