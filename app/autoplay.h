#pragma once

#include "engine/core/event.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/simulated_ad_network.h"
#include "engine/scene/object.h"
#include "engine/time/clock.h"
#include "game/ui/screen_type.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class KeyValueStore;
}  // namespace engine

namespace game {
class ContentCatalog;
class GoalImageHandler;
class PowerupManager;
}  // namespace game

namespace app {

/// The shown, tappable button called `name` under `panel`, or nullptr.
engine::Button* ShownButton(const engine::GameObject* panel, const std::string& name);
/// The middle of `button` on the screen (pixels).
engine::Vector2 CentreOf(const engine::Button& button);
/// On the booster shop: its buy button while the coins cover the offer, else its back button;
/// nullptr until the shop has opened.
engine::Button* BoosterShopChoice();

/// A simple player for the game scene: it aims each held piece at a board top of the piece's
/// outer colour (first one by an obstacle a goal asks for, then one whose burst bares a colour a
/// chained goal counts, then the highest; with none, at the lowest column) and lifts the finger
/// once the piece hangs there; a booster's introduction it claims first. With `useBoosters` it also
/// strikes the highest piece with the hammer whenever the pile nears the red line; a used-up
/// hammer it presses once a level, which opens the booster shop (`BoosterShopChoice`). With
/// stock it drops the bomb ball where the most pieces lie within its reach, the colour ball on
/// the highest top of the colour most tops share, and sends the planes when the open goals ask
/// for a unit or more a move left. It touches the screen like a player, through the input
/// system.
class AutoplayBot final : public engine::InputFeed {
 public:
  /// How the bot plays: to win, or to lose (each piece dropped on the highest top of another
  /// colour, else at the left wall, so the pile grows and the moves run out).
  enum class Style { Win, Lose };

  explicit AutoplayBot(Style style = Style::Win) : style(style) {}

  void Feed(engine::InputSystem& system) override;
  /// Takes away the finger of a drag or tap in progress (the screen changed under it).
  void Abort(engine::InputSystem& system);

  Style style;
  bool useBoosters = false;

 private:
  enum class State { Waiting, Dragging, Tapping };

  /// World x to drop the held piece at.
  float ChooseTarget(float border) const;
  /// Presses at `screen`; the finger lifts at the next frame.
  void Tap(engine::InputSystem& system, engine::Vector2 screen);
  /// Taps for the hammer when it is wanted: arms it, strikes with it (a few tries, then puts it
  /// away), or opens its shop once a level when it is used up. False when it is not wanted.
  bool UseHammer(engine::InputSystem& system);
  /// Presses the bomb ball, the colour ball or the planes when one is wanted for the held piece
  /// (whose centre may go `border` either way); false when none is.
  bool UseSpecialBoosters(engine::InputSystem& system, float border);

  State _state = State::Waiting;
  float _targetX = 0;
  engine::Vector2 _tapAt{};
  int _dragFrames = 0;
  // Per level: the level's booster manager, strikes tried since arming, and whether the hammer
  // has been put away after missing or its shop visited.
  engine::Ref<game::PowerupManager> _level;
  int _strikes = 0;
  bool _hammerDone = false;
  bool _shopVisited = false;
};

/// One goal's count at the end of a run.
struct GoalReport {
  std::string colorType;
  std::string objectType;
  int remaining = 0;
};

/// The boosters used in one level, as the game's level counters count them.
struct BoosterUses {
  int hammer = 0;
  int colorfulBall = 0;
  int bombBall = 0;
  int plane = 0;
};

/// What one level run came to. `outcome` is "win", "fail_moves", "fail_redline", or "none" when
/// the time limit came first.
struct LevelReport {
  int level = 0;
  std::uint64_t seed = 0;
  std::string outcome = "none";
  int movesUsed = 0;
  int movesLeft = 0;
  int bursts = 0;
  std::vector<GoalReport> goals;
  /// The layout's chained goals, in layout order; a broken chain's remaining count is 0.
  std::vector<GoalReport> chains;
  BoosterUses boosters;
  long frames = 0;
  double seconds = 0;  ///< simulated game time

  /// One JSON object on one line.
  std::string ToJson() const;
};

/// The outcome a request for `screen` means: "fail_moves" or "fail_redline" for the continue
/// offers (both red-line offers end at the red line, with or without moves left), else empty.
std::string FailOutcome(game::ScreenType screen);

/// Follows the loaded game scene for the report: the outcome (the win, or the first fail offer
/// asked for), the bursts and, as they stood when the outcome came, the boosters used. Construct
/// it once the scene is loaded; it stops listening when destroyed.
class LevelWatcher {
 public:
  LevelWatcher();
  LevelWatcher(const LevelWatcher&) = delete;
  LevelWatcher& operator=(const LevelWatcher&) = delete;

  /// Notes the layout's chained goals once the level has placed them. Call once a frame.
  void Follow();
  /// The level has been won or lost.
  bool Decided() const { return _outcome != "none"; }
  /// The report as the scene stands now; `level` and `seed` are the caller's.
  LevelReport Report(long frames, double seconds) const;

 private:
  void Decide(std::string outcome);

  struct ChainedGoal {
    engine::Ref<game::GoalImageHandler> icon;  ///< gone once its chain has broken
    GoalReport goal;
  };

  std::string _outcome = "none";
  int _bursts = 0;
  std::vector<ChainedGoal> _chains;
  bool _chainsNoted = false;
  BoosterUses _uses;
  engine::Subscription _screenRequests, _finish, _burstReports;
};

/// How one headless level run is played.
struct LevelRun {
  /// 1-based; the saved progress moves there. Unset, the level the saved state is on is played
  /// and the progress is left as it is.
  std::optional<int> level = 1;
  /// The saved state played on; a fresh in-memory one when null.
  engine::KeyValueStore* store = nullptr;
  std::uint64_t seed = 1;
  bool autoplay = true;
  bool boosters = false;                      ///< the bot uses its boosters
  std::vector<engine::ScriptedTouch> script;  ///< replayed as well (alone when not autoplay)
  double maxSeconds = 1200;                   ///< game seconds before the run gives up
  engine::DateTime localStart = engine::FakeClock::kDefaultStart;  ///< on the fake clock
  int spriteBakePixels = 128;
  engine::SimulatedAdSettings ads = {};  ///< how the desktop ad network answers loads
  bool offline = false;                  ///< the internet is never reachable
  /// The saved state's folder, where the analytics file goes; none keeps no file.
  std::optional<std::filesystem::path> dataDir{};
  std::optional<std::string> analytics{};  ///< the collector the analytics events also go to
};

/// Plays one level of `content` headless, on `run.store` (the active store is restored
/// afterwards), until it is won or lost or the time runs out, and reports it. Call outside a
/// frame, with no other runtime alive.
LevelReport PlayLevel(const game::ContentCatalog& content, const LevelRun& run);

}  // namespace app
