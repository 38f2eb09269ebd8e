#pragma once

#include "app/autoplay.h"
#include "engine/core/math.h"
#include "engine/input/input_system.h"
#include "engine/platform/simulated_ad_network.h"
#include "engine/scene/object.h"
#include "engine/time/clock.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Button;
class KeyValueStore;
}  // namespace engine

namespace game {
class ContentCatalog;
}

namespace app {

/// How a headless session is played: from a fresh install (or the level given), level after
/// level through the screens as a player goes through them.
struct SessionRun {
  int plays = 3;  ///< levels played each day, a restart of a level counting again
  /// Days played: each day the app starts afresh on the saved state, the local date one day on,
  /// and the bot takes the day's free spin of the daily wheel.
  int days = 1;
  std::uint64_t seed = 1;
  /// The saved state played on; a fresh in-memory one (a fresh install) when null.
  engine::KeyValueStore* store = nullptr;
  std::optional<int> startLevel;    ///< 1-based; the fresh install's first level when absent
  std::optional<float> startCoins;  ///< the saved coin balance at the start
  /// Continue offers taken by watching a video, before those taken with coins.
  int rewardedContinues = 0;
  int coinContinues = 0;            ///< continue offers accepted with coins; later ones declined
  bool boosters = false;            ///< the bot uses its boosters
  engine::SimulatedAdSettings ads;  ///< how the desktop ad network answers loads
  bool offline = false;             ///< the internet is never reachable
  std::set<int> losingPlays;        ///< plays (1-based) the bot sets out to lose
  double maxSeconds = 3600;         ///< game seconds before the session gives up
  engine::DateTime localStart = engine::FakeClock::kDefaultStart;  ///< on the fake clock
  int spriteBakePixels = 128;
  /// When set, a PNG of every screen shown goes into this folder ("2-3-FAIL_MOVE.png": play 2,
  /// its third screen; "2-spin-1.png": the day's first spin's reward), drawn just before the
  /// player taps on; gameplay a few seconds in.
  std::optional<std::filesystem::path> screenshots;
  /// The saved state's folder, where the analytics file goes; none keeps no file.
  std::optional<std::filesystem::path> dataDir{};
  std::optional<std::string> analytics{};  ///< the collector the analytics events also go to
};

/// One level as it was played in a session.
struct PlayReport {
  int level = 0;                     ///< 1-based
  std::string outcome = "none";      ///< "win", "fail_moves", "fail_redline" (the last offer)
  int continues = 0;                 ///< continues taken, with coins or a video
  int coins = 0;                     ///< the coin balance at the last screen asked for
  std::vector<std::string> screens;  ///< every screen asked for, in order
};

/// One spin of the daily wheel in a session.
struct SpinReport {
  std::string reward;  ///< the slice won: its reward type ("GOLD", "BOOSTER_Hammer", …)
  int amount = 0;      ///< its amount
  int collected = 0;   ///< what its collection paid (0 while not collected)
};

/// One day of a session: the app's start on a new local date.
struct DayReport {
  int day = 0;        ///< 1-based
  std::string date;   ///< the local date, "yyyy-MM-dd"
  std::string wheel;  ///< the name of the day's wheel; empty without daily wheels
  std::vector<SpinReport> spins;
};

struct SessionReport {
  std::uint64_t seed = 0;
  std::vector<PlayReport> plays;
  std::vector<DayReport> days;
  long frames = 0;
  double seconds = 0;  ///< simulated game time
  int hearts = 0;      ///< the saved heart count at the end

  /// One JSON object on one line.
  std::string ToJson() const;
};

/// The player of a session: the autoplay bot during gameplay, and on every other screen a tap on
/// the button a player would take once the screen has been up for a moment — Next on the win
/// panel, the start button at home, Try again on the level-failed popup, on an offer the video
/// button while rewarded continues are left, else Continue while coin continues are left, else
/// its close button, Buy on the booster shop when the coins cover it (`BoosterShopChoice`), Back
/// on any other popup. On the daily spin screen (which the main menu opens on a new day from the
/// fourth level, and the bot itself, before the start button, when `opensDailySpin` and the
/// day's free spin is unused) it takes the free spin, collects the reward once and leaves. An
/// ad over the screen comes first: its close button once it shows, and for a rewarded video
/// once its countdown has ended.
class SessionBot final : public engine::InputFeed {
 public:
  /// `useBoosters`: the bot's play uses its boosters (AutoplayBot::useBoosters).
  SessionBot(int rewardedContinues, int coinContinues, bool useBoosters, bool opensDailySpin)
      : _rewardedContinuesLeft(rewardedContinues),
        _coinContinuesLeft(coinContinues),
        _opensDailySpin(opensDailySpin) {
    _player.useBoosters = useBoosters;
  }

  void Feed(engine::InputSystem& system) override;
  /// Whether the button waited on will have been looked at long enough to be tapped by
  /// `realTime` (engine real seconds).
  bool TapsBy(double realTime) const;
  /// The style of play from the next piece on.
  void SetStyle(AutoplayBot::Style style) { _player.style = style; }

 private:
  /// The button to tap on the screen showing, or nullptr in gameplay.
  engine::Button* ButtonToTap();
  /// On the main menu, the daily spin's button to tap, or nullptr to go on to the start button.
  engine::Button* DailySpinChoice() const;

  AutoplayBot _player;
  int _rewardedContinuesLeft;
  int _coinContinuesLeft;
  bool _opensDailySpin;
  engine::Ref<engine::Button> _seen;  ///< the button waited on, null once tapped
  double _seenSince = 0;              ///< real time it has been waited on since
  bool _pressed = false;
  engine::Vector2 _tapAt{};
};

/// Plays a session headless on `run.store`, or a fresh in-memory saved state when it is null
/// (the active store is restored afterwards): on each of `run.days` days the app starts on the
/// saved state, its local date that many days on from the first, and plays until `run.plays`
/// levels have been played; the session ends early when the time runs out. Call outside a
/// frame, with no other runtime alive. On a bad start level, or a screenshot that cannot be
/// written, returns false with one line in `error`.
bool PlaySession(const game::ContentCatalog& content, const SessionRun& run, SessionReport& report,
                 std::string& error);

}  // namespace app
