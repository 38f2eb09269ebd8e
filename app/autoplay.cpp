#include "app/autoplay.h"

#include "app/headless_game.h"
#include "app/options.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/host/headless_driver.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/boosters/bomb_controller.h"
#include "game/boosters/hammer_controller.h"
#include "game/boosters/plane_ui_controller.h"
#include "game/boosters/powerup_manager.h"
#include "game/boosters/rainbow_controller.h"
#include "game/core/event_manager.h"
#include "game/core/level_manager.h"
#include "game/core/saved_value.h"
#include "game/core/vocabulary.h"
#include "game/layouts/additional_goal_obstacle_controller.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/level_editor_handler.h"
#include "game/pieces/new_event_manager.h"
#include "game/pieces/special_pieces.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/interaction_controller.h"
#include "game/play/limit_line.h"
#include "game/play/ui_controller.h"
#include "game/services/game_data_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

namespace app {
namespace {

constexpr std::int64_t kFinger = 1;
// Close enough to the aim to let go (world units), and the longest a drag may take (frames).
constexpr float kAimTolerance = 0.03f;
constexpr int kMaxDragFrames = 150;
// Board pieces whose centres lie this close to a column count for its height (world units).
constexpr float kColumnHalfWidth = 0.55f;
constexpr int kColumns = 9;
// The pile nears the red line once the top of its highest piece comes this close (world units).
constexpr float kNearRedLine = 1.0f;
// Misses the armed hammer may have before it is put away for the level.
constexpr int kStrikeTries = 3;
// The bomb ball is dropped where this many pieces lie within its reach across (world units).
constexpr int kCrowd = 4;
constexpr float kBombReach = 1.4f;
// The colour ball is dropped on a colour that at least this many board tops share.
constexpr int kColourGroup = 3;
// The planes fly when the open goals ask for this many units or more per move left.
constexpr int kFarGoalsPerMove = 1;
// A top this close to an obstacle (world units, across and up) bursts in its reach.
constexpr float kNearObstacle = 1.0f;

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

/// Where a board piece lies: its parts fall on bodies of their own and leave the root where the
/// piece was let go, so the outermost part still there tells.
engine::Vector3 PlaceOf(const game::ExplodableMultiObjectHandler& piece) {
  const game::ObjectHandler* outer = piece.GetActiveOuterMostDefaultObjectHandler();
  if (!outer) outer = piece.GetOuterMostObjectHandler();
  return outer ? outer->transform().position() : piece.transform().position();
}

/// The level's booster of type T, or nullptr.
template <class T>
T* Booster() {
  const game::PowerupManager* boosters = game::PowerupManager::instance;
  if (!boosters) return nullptr;
  for (game::BasePowerUpController* booster : boosters->PowerUpsControllers) {
    if (auto* found = dynamic_cast<T*>(booster)) return found;
  }
  return nullptr;
}

/// The booster can be pressed to use one now: unlocked, switched on, in stock, and neither
/// another booster nor a reward flight holds the bar.
bool Usable(const game::BasePowerUpController* booster) {
  if (!booster || !booster->button || booster->Count <= 0) return false;
  if (!booster->button->enabled() || !booster->button->IsInteractable()) return false;
  return !game::BasePowerUpController::_isFocused &&
         !game::PowerupManager::instance->hasRewardAnimation;
}

/// The world x of the column (of kColumns within `border`) with the most board pieces within
/// the bomb ball's reach of it, and that number.
std::pair<float, int> CrowdedSpot(float border) {
  std::pair<float, int> best{0, -1};
  const std::vector<game::ExplodableMultiObjectHandler*> board = BoardPieces();
  for (int i = 0; i < kColumns; ++i) {
    const float x = -border + 2 * border * static_cast<float>(i) / (kColumns - 1);
    const auto near = std::count_if(board.begin(), board.end(), [x](const auto* piece) {
      return std::abs(PlaceOf(*piece).x - x) < kBombReach;
    });
    if (near > best.second) best = {x, static_cast<int>(near)};
  }
  return best;
}

/// The colour most board tops share, with how many share it, and the highest of those tops.
struct ColourGroup {
  const game::DefaultObjectHandler* highest = nullptr;
  int size = 0;
};
ColourGroup BiggestColourGroup() {
  std::map<game::ColorType, ColourGroup> groups;
  ColourGroup best;
  for (const game::ExplodableMultiObjectHandler* piece : BoardPieces()) {
    const game::DefaultObjectHandler* top = piece->GetActiveOuterMostDefaultObjectHandler();
    if (!top || top->IsInitalDrop) continue;
    ColourGroup& group = groups[top->GetColor()];
    ++group.size;
    if (!group.highest || top->transform().position().y > group.highest->transform().position().y) {
      group.highest = top;
    }
    if (group.size > best.size) best = group;
  }
  return best;
}

/// The goals still open are far: at least kFarGoalsPerMove units of them per move left.
bool GoalsFar() {
  const game::UIController* ui = game::UIController::instance;
  if (!ui || ui->movesCount <= 0) return false;
  int open = 0;
  for (const game::GoalImageHandler* goal : ui->goalImageHandlers) {
    if (!goal->isCompleted) open += std::max(0, goal->CurrentValue());
  }
  return open >= kFarGoalsPerMove * ui->movesCount;
}

/// The obstacles of the layout that an open goal still asks for.
std::vector<const game::ObjectHandler*> WantedObstacles() {
  std::vector<const game::ObjectHandler*> wanted;
  const game::CircleSlotManager* slots = game::CircleSlotManager::Instance;
  const game::UIController* ui = game::UIController::instance;
  if (!slots || !ui) return wanted;
  for (const game::ObjectHandler* obstacle : slots->LevelEditorObstacles) {
    if (!obstacle || obstacle->IsExecuted()) continue;
    for (const game::GoalImageHandler* goal : ui->goalImageHandlers) {
      if (!goal->isCompleted && goal->ObjectType == obstacle->ObjectType()) {
        wanted.push_back(obstacle);
        break;
      }
    }
  }
  return wanted;
}

/// How far `place` lies from the nearest of `obstacles` (the larger of across and up), or
/// infinity without any.
float ObstacleDistance(engine::Vector3 place,
                       const std::vector<const game::ObjectHandler*>& obstacles) {
  float nearest = std::numeric_limits<float>::infinity();
  for (const game::ObjectHandler* obstacle : obstacles) {
    const engine::Vector3 o = obstacle->transform().position();
    nearest = std::min(nearest, std::max(std::abs(place.x - o.x), std::abs(place.y - o.y)));
  }
  return nearest;
}

/// The colours the layout's chained goals count now: open, and not waiting for another chain.
std::vector<game::ColorType> CountingChainColours() {
  std::vector<game::ColorType> colours;
  const game::LevelManager* levels = game::LevelManager::Instance;
  if (!levels || !levels->CurrentLevelEditorHandler) return colours;
  for (const game::GoalImageHandler* icon :
       levels->CurrentLevelEditorHandler->LevelGoalImageHandlers) {
    if (icon && !icon->isCompleted && icon->CurrentValue() > 0 && !icon->IsLocked() &&
        icon->ObjectType == game::ObjectType::Default) {
      colours.push_back(icon->colorType);
    }
  }
  return colours;
}

/// The layer a burst of `piece`'s top would bare is of one of `colours`.
bool BaresOneOf(const game::ExplodableMultiObjectHandler& piece,
                const std::vector<game::ColorType>& colours) {
  const std::vector<game::DefaultObjectHandler*> layers = piece.GetAllActiveDefaultHandlers();
  return layers.size() > 1 &&
         std::find(colours.begin(), colours.end(), layers[1]->GetColor()) != colours.end();
}

/// The top layer, among the pieces that have landed, that reaches highest; none without any.
const game::DefaultObjectHandler* HighestLayer() {
  const game::DefaultObjectHandler* highest = nullptr;
  float top = -std::numeric_limits<float>::infinity();
  for (const game::ExplodableMultiObjectHandler* piece : BoardPieces()) {
    const game::DefaultObjectHandler* layer = piece->GetActiveOuterMostDefaultObjectHandler();
    if (!layer || layer->IsInitalDrop || !layer->Collider()) continue;
    const float y = layer->Collider()->bounds().max.y;
    if (y > top) top = y, highest = layer;
  }
  return highest;
}

bool NearsRedLine(const game::DefaultObjectHandler& layer) {
  const game::UIController* ui = game::UIController::instance;
  const game::LimitLine* line = ui ? ui->limitLine.get() : nullptr;
  return line && layer.Collider()->bounds().max.y >= line->transform().position().y - kNearRedLine;
}

/// Where to tap for the hammer to strike `layer`: on its ring, not in its hole.
engine::Vector2 StrikePoint(const game::DefaultObjectHandler& layer) {
  const engine::Collider2D* collider = layer.Collider();
  const engine::Vector2 centre = collider->bounds().center();
  const float reach = collider->bounds().extents().x * 0.8f;
  for (const engine::Vector2 step :
       {engine::Vector2{reach, 0}, {-reach, 0}, {0, reach}, {0, -reach}}) {
    const engine::Vector2 p = centre + step;
    if (collider->OverlapPoint(p)) return ScreenPoint(p.x, p.y);
  }
  return ScreenPoint(centre.x, centre.y);
}

bool BoosterShopShown() {
  const game::ScreenManager* screens = game::ScreenManager::instance;
  return screens && screens->lastScreen == game::ScreenType::BOOSTER_SHOP;
}

}  // namespace

engine::Button* ShownButton(const engine::GameObject* panel, const std::string& name) {
  if (!panel || !panel->activeInHierarchy()) return nullptr;
  for (engine::Button* button : panel->GetComponentsInChildren<engine::Button>()) {
    if (button->gameObject()->name() == name && button->IsInteractable()) return button;
  }
  return nullptr;
}

engine::Vector2 CentreOf(const engine::Button& button) {
  const auto* rect = button.GetComponent<engine::RectTransform>();
  if (!rect) return {};
  const auto corners = rect->GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

engine::Button* BoosterShopChoice() {
  const game::ScreenManager* screens = game::ScreenManager::instance;
  const game::CanvasController* canvas = game::CanvasController::instance;
  const game::PowerupManager* boosters = game::PowerupManager::instance;
  if (!BoosterShopShown() || !canvas || !boosters || !canvas->isActivePanelButtons) return nullptr;
  const game::BasePowerUpController* offer = boosters->lastOpenedPowerUpController.get();
  const bool affordable = offer && canvas->Currency() >= static_cast<float>(offer->Price);
  return ShownButton(screens->boosterShopPanel.get(), affordable ? "Buy Button" : "Back Button");
}

float AutoplayBot::ChooseTarget(float border) const {
  game::ExplodableMultiObjectHandler* held =
      game::CircleSlotManager::Instance->GetCurrentObjectHandler();
  if (game::HasBombBall(*held)) return CrowdedSpot(border).first;
  if (game::HasColourBall(*held)) {
    if (const game::DefaultObjectHandler* top = BiggestColourGroup().highest) {
      return std::clamp(top->transform().position().x, -border, border);
    }
  }
  const game::DefaultObjectHandler* top = held->GetActiveOuterMostDefaultObjectHandler();
  const std::vector<game::ExplodableMultiObjectHandler*> board = BoardPieces();

  // To win: a top of the same colour by an obstacle a goal asks for, which bursts it too; else
  // one whose burst bares a colour a chained goal counts; else the highest top of the same
  // colour, the one nothing covers. To lose: the highest top of another colour, so the pile
  // grows without bursting.
  const std::vector<const game::ObjectHandler*> obstacles =
      style == Style::Win ? WantedObstacles() : std::vector<const game::ObjectHandler*>{};
  const std::vector<game::ColorType> chained =
      style == Style::Win ? CountingChainColours() : std::vector<game::ColorType>{};
  std::tuple<bool, bool, float> bestRank{};
  float bestX = 0;
  bool found = false;
  if (top) {
    for (game::ExplodableMultiObjectHandler* piece : board) {
      const game::DefaultObjectHandler* layer = piece->GetActiveOuterMostDefaultObjectHandler();
      if (!layer || (layer->GetColor() == top->GetColor()) != (style == Style::Win)) continue;
      const engine::Vector3 p = layer->transform().position();
      if (std::abs(p.x) > border + kColumnHalfWidth) continue;
      const std::tuple<bool, bool, float> rank{ObstacleDistance(p, obstacles) < kNearObstacle,
                                               BaresOneOf(*piece, chained), p.y};
      if (!found || rank > bestRank) bestRank = rank, bestX = p.x, found = true;
    }
  }
  if (found) return std::clamp(bestX, -border, border);
  if (style == Style::Lose) return -border;
  // Nothing to burst: beside an obstacle a goal asks for, for a later piece to burst there.
  if (!obstacles.empty()) {
    const game::ObjectHandler* lowest =
        *std::min_element(obstacles.begin(), obstacles.end(), [](const auto* a, const auto* b) {
          return a->transform().position().y < b->transform().position().y;
        });
    return std::clamp(lowest->transform().position().x, -border, border);
  }

  // Otherwise the lowest column, so the pile stays under the red line.
  float lowest = std::numeric_limits<float>::infinity();
  float lowestX = 0;
  for (int i = 0; i < kColumns; ++i) {
    const float x = -border + 2 * border * static_cast<float>(i) / (kColumns - 1);
    float height = -std::numeric_limits<float>::infinity();
    for (game::ExplodableMultiObjectHandler* piece : board) {
      const engine::Vector3 p = PlaceOf(*piece);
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
      Tap(system, CentreOf(*claim));
      return;
    }
    if (BoosterShopShown()) {
      if (engine::Button* choice = BoosterShopChoice()) Tap(system, CentreOf(*choice));
      return;
    }
    if (IntroductionOpen()) return;
    if (useBoosters && UseHammer(system)) return;
    if (aim->isPowerupFocus) return;  // a strike's dimmer is still up, or planes take off
    if (!held || !aim->isInteractionReady || !aim->canMove || ui->isLevelCompleted) return;
    if (useBoosters && UseSpecialBoosters(system, aim->realBorderValue)) return;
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

bool AutoplayBot::UseHammer(engine::InputSystem& system) {
  if (_level.get() != game::PowerupManager::instance) {
    _level = game::PowerupManager::instance;
    _strikes = 0;
    _hammerDone = _shopVisited = false;
  }
  game::HammerController* hammer = Booster<game::HammerController>();
  const game::UIController* ui = game::UIController::instance;
  if (!hammer || !hammer->button || (ui && ui->isLevelCompleted)) return false;
  const engine::Vector2 button = CentreOf(*hammer->button);
  const game::DefaultObjectHandler* highest = HighestLayer();
  if (hammer->hasProcess) {
    if (highest && _strikes < kStrikeTries) {
      ++_strikes;
      Tap(system, StrikePoint(*highest));
    } else {
      _hammerDone = true;  // put away for the rest of the level
      Tap(system, button);
    }
    return true;
  }
  if (_hammerDone || !highest || !NearsRedLine(*highest)) return false;
  // Locked, or switched off for the last move; or another booster or a reward flight is on.
  if (!hammer->button->enabled() || !hammer->button->IsInteractable()) return false;
  if (game::BasePowerUpController::_isFocused || game::PowerupManager::instance->hasRewardAnimation)
    return false;
  if (hammer->Count <= 0) {
    if (_shopVisited) return false;
    _shopVisited = true;
  }
  _strikes = 0;
  Tap(system, button);
  return true;
}

bool AutoplayBot::UseSpecialBoosters(engine::InputSystem& system, float border) {
  const game::ExplodableMultiObjectHandler* held =
      game::CircleSlotManager::Instance->GetCurrentObjectHandler();
  // A ball in the hand is aimed and dropped like a piece.
  if (game::HasBombBall(*held) || game::HasColourBall(*held)) return false;
  game::BasePowerUpController* press = nullptr;
  if (auto* bomb = Booster<game::BombController>();
      Usable(bomb) && CrowdedSpot(border).second >= kCrowd) {
    press = bomb;
  } else if (auto* rainbow = Booster<game::RainbowController>();
             Usable(rainbow) && BiggestColourGroup().size >= kColourGroup) {
    press = rainbow;
  } else if (auto* planes = Booster<game::PlaneUIController>();
             Usable(planes) && planes->_canSpawnPlane && GoalsFar() && !BoardPieces().empty()) {
    press = planes;
  }
  if (!press) return false;
  Tap(system, CentreOf(*press->button));
  return true;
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

namespace {

BoosterUses CountedUses() {
  const game::GameDataManager* data = game::GameDataManager::instance;
  if (!data) return {};
  return {data->UsedHammerCount(), data->UsedRainbowCount(), data->UsedBombCount(),
          data->UsedAirplaneCount()};
}

}  // namespace

LevelWatcher::LevelWatcher() {
  if (game::ScreenManager* screens = game::ScreenManager::instance) {
    _screenRequests = screens->onScreenRequested.Subscribe([this](game::ScreenType screen) {
      if (const std::string fail = FailOutcome(screen); !fail.empty()) Decide(fail);
    });
  }
  if (game::EventManager* hub = game::EventManager::instance) {
    _finish = hub->SubscribeOnFinishLevel([this](bool isWin) {
      if (isWin) Decide("win");
    });
  }
  _burstReports = game::NewEventManager::OnObjectExecuted().Subscribe(
      [this](game::DefaultObjectHandler&) { ++_bursts; });
}

void LevelWatcher::Decide(std::string outcome) {
  if (Decided()) return;
  _outcome = std::move(outcome);
  // Taken now: the level's counters are cleared once its result shows.
  _uses = CountedUses();
}

void LevelWatcher::Follow() {
  if (_chainsNoted) return;
  const game::LevelManager* levels = game::LevelManager::Instance;
  if (!levels || !levels->CurrentLevelEditorHandler) return;
  _chainsNoted = true;
  for (game::GoalImageHandler* icon : levels->CurrentLevelEditorHandler->LevelGoalImageHandlers) {
    _chains.push_back({icon,
                       {std::string(game::ToString(icon->colorType)),
                        std::string(game::ToString(icon->ObjectType)), icon->CurrentValue()}});
  }
}

LevelReport LevelWatcher::Report(long frames, double seconds) const {
  LevelReport report;
  report.outcome = _outcome;
  report.bursts = _bursts;
  report.boosters = Decided() ? _uses : CountedUses();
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
  for (const ChainedGoal& chained : _chains) {
    GoalReport goal = chained.goal;
    goal.remaining = chained.icon ? chained.icon->CurrentValue() : 0;
    report.chains.push_back(goal);
  }
  return report;
}

std::string LevelReport::ToJson() const {
  const auto listed = [](const std::vector<GoalReport>& list) {
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const GoalReport& goal : list) {
      json.push_back({{"colorType", goal.colorType},
                      {"objectType", goal.objectType},
                      {"remaining", goal.remaining}});
    }
    return json;
  };
  using game::PowerUpType;
  const nlohmann::ordered_json boostersJson = {
      {game::ToString(PowerUpType::Hammer), boosters.hammer},
      {game::ToString(PowerUpType::ColorfulBall), boosters.colorfulBall},
      {game::ToString(PowerUpType::BombBall), boosters.bombBall},
      {game::ToString(PowerUpType::Plane), boosters.plane},
  };
  const nlohmann::ordered_json json = {
      {"level", level},           {"seed", seed},
      {"outcome", outcome},       {"moves_used", movesUsed},
      {"moves_left", movesLeft},  {"bursts", bursts},
      {"goals", listed(goals)},   {"chains", listed(chains)},
      {"boosters", boostersJson}, {"frames", frames},
      {"seconds", seconds},
  };
  return json.dump();
}

LevelReport PlayLevel(const game::ContentCatalog& content, const LevelRun& run) {
  LevelReport report;
  AutoplayBot bot;
  bot.useBoosters = run.boosters;
  HeadlessGame game(run.autoplay ? &bot : nullptr, run.script, run.store, run.localStart);
  Options options;
  options.level = run.level;
  options.seed = run.seed;
  options.report = true;
  options.ads = run.ads;
  options.offline = run.offline;
  options.dataDir = run.dataDir;
  options.analytics = run.analytics;
  const int level =
      run.level.value_or(game::SavedInt(game::SavedProgress::kLevelKey, 0, game::kSavedCount) + 1);
  std::string error;
  if (!game.Start(options, content, run.spriteBakePixels, error)) {
    engine::Log::Error(error);
  } else {
    LevelWatcher watcher;
    engine::HeadlessDriver& driver = game.driver();
    const int maxFrames = static_cast<int>(run.maxSeconds / driver.frameSeconds());
    long frames = 0;
    driver.RunUntil(
        [&] {
          watcher.Follow();
          return ++frames, watcher.Decided();
        },
        maxFrames);
    report = watcher.Report(frames, static_cast<double>(frames) * driver.frameSeconds());
  }
  report.level = level;
  report.seed = run.seed;
  return report;
}

}  // namespace app
