#pragma once

#include "engine/core/event.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "game/ui/screen_type.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {
class ContentCatalog;
}

namespace app {

/// A simple player for the game scene: it aims each held piece at the highest board top of the
/// piece's outer colour it can see (or, with none, at the lowest column) and lifts the finger once
/// the piece hangs there; a booster's introduction it claims first. It touches the screen like a
/// player, through the input system.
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

 private:
  enum class State { Waiting, Dragging, Tapping };

  /// World x to drop the held piece at.
  float ChooseTarget(float border) const;
  /// Presses at `screen`; the finger lifts at the next frame.
  void Tap(engine::InputSystem& system, engine::Vector2 screen);

  State _state = State::Waiting;
  float _targetX = 0;
  engine::Vector2 _tapAt{};
  int _dragFrames = 0;
};

/// One goal's count at the end of a run.
struct GoalReport {
  std::string colorType;
  std::string objectType;
  int remaining = 0;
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
  long frames = 0;
  double seconds = 0;  ///< simulated game time

  /// One JSON object on one line.
  std::string ToJson() const;
};

/// The outcome a request for `screen` means: "fail_moves" or "fail_redline" for the continue
/// offers (both red-line offers end at the red line, with or without moves left), else empty.
std::string FailOutcome(game::ScreenType screen);

/// Follows the loaded game scene for the report: the outcome (the win, or the first fail offer
/// asked for) and the bursts. Construct it once the scene is loaded; it stops listening when
/// destroyed.
class LevelWatcher {
 public:
  LevelWatcher();
  LevelWatcher(const LevelWatcher&) = delete;
  LevelWatcher& operator=(const LevelWatcher&) = delete;

  /// The level has been won or lost.
  bool Decided() const { return _outcome != "none"; }
  /// The report as the scene stands now; `level` and `seed` are the caller's.
  LevelReport Report(long frames, double seconds) const;

 private:
  std::string _outcome = "none";
  int _bursts = 0;
  engine::Subscription _screenRequests, _finish, _burstReports;
};

/// How one headless level run is played.
struct LevelRun {
  int level = 1;  ///< 1-based
  std::uint64_t seed = 1;
  bool autoplay = true;
  std::vector<engine::ScriptedTouch> script;  ///< replayed as well (alone when not autoplay)
  double maxSeconds = 1200;                   ///< game seconds before the run gives up
  int spriteBakePixels = 128;
};

/// Plays one level of `content` headless, on a fresh in-memory saved state (the active store is
/// restored afterwards), until it is won or lost or the time runs out, and reports it. Call
/// outside a frame, with no other runtime alive.
LevelReport PlayLevel(const game::ContentCatalog& content, const LevelRun& run);

}  // namespace app
