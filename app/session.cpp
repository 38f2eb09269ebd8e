#include "app/session.h"

#include "app/headless_game.h"
#include "app/options.h"
#include "engine/host/headless_driver.h"
#include "engine/platform/simulated_ad_network.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/scene/game_object.h"
#include "engine/store/key_value_store.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/lives/heart_system_manager.h"
#include "game/dailyspin/daily_luck.h"
#include "game/dailyspin/daily_luck_manager.h"
#include "game/dailyspin/spin_controller.h"
#include "game/economy/reward_base.h"
#include "game/scenes/game_scene.h"
#include "game/services/max_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/nav_bar_manager.h"
#include "game/ui/screen_manager.h"
#include "game/ui/screen_type.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>

namespace app {
namespace {

constexpr std::int64_t kFinger = 2;
/// How long a screen is looked at before its button is tapped (real seconds): longer than any
/// popup's opening.
constexpr double kLookSeconds = 1.0;
/// When gameplay is pictured, after it showed (real seconds): the first pieces are down.
constexpr double kGameplayShotSeconds = 6.0;
constexpr double kSecondsADay = 24 * 60 * 60;
/// The date part of a date-time's text: "yyyy-MM-dd".
constexpr std::size_t kDateLength = 10;

/// The desktop ad network under the ads manager, or nullptr.
const engine::SimulatedAdNetwork* AdNetwork() {
  const game::MaxManager* ads = game::MaxManager::instance;
  return ads ? dynamic_cast<const engine::SimulatedAdNetwork*>(&ads->network()) : nullptr;
}

/// An ad is on screen, over whatever the game shows.
bool AdShown() {
  const engine::SimulatedAdNetwork* ads = AdNetwork();
  return ads && ads->shown() != engine::SimulatedAdNetwork::Format::None;
}

}  // namespace

bool SessionBot::TapsBy(double realTime) const {
  return _seen && realTime - _seenSince >= kLookSeconds;
}

engine::Button* SessionBot::ButtonToTap() {
  const game::ScreenManager* screens = game::ScreenManager::instance;
  const game::CanvasController* canvas = game::CanvasController::instance;
  if (!screens || !canvas) return nullptr;
  if (AdShown()) return AdNetwork()->SecondsLeft() > 0 ? nullptr : AdNetwork()->closeButton();
  const auto offer = [&](const engine::GameObject* panel) {
    engine::Button* watch =
        _rewardedContinuesLeft > 0 ? ShownButton(panel, "Video Button") : nullptr;
    engine::Button* accept =
        !watch && _coinContinuesLeft > 0 ? ShownButton(panel, "Continue Button") : nullptr;
    return watch ? watch : accept ? accept : ShownButton(panel, "Close Button");
  };
  switch (screens->lastScreen) {
    case game::ScreenType::GAME:
      return nullptr;
    case game::ScreenType::HOME:
      if (const game::NavBarManager* pages = game::NavBarManager::Instance();
          pages && pages->CurrentMenuType == game::ScrollMenuType::DailySpin) {
        return DailySpinChoice();  // nullptr while the wheel turns
      }
      if (engine::Button* spin = DailySpinChoice()) return spin;
      return ShownButton(screens->_mainMenuPanel.get(), "Start Button");
    case game::ScreenType::FINISH:
      if (engine::Button* next = ShownButton(canvas->winPanel.get(), "Next Button")) return next;
      return ShownButton(screens->finishFailPanel.get(), "Try Again Button");
    case game::ScreenType::FAIL_REDLINE:
      return offer(screens->failRedlinePanel.get());
    case game::ScreenType::FAIL_MOVE:
      return offer(screens->failMovePanel.get());
    case game::ScreenType::FAIL_REDLINE_MOVE:
      return offer(screens->failRedLineMovePanel.get());
    case game::ScreenType::BOOSTER_SHOP:
      return BoosterShopChoice();
    default:
      return ShownButton(screens->currentBasePanel, "Back Button");
  }
}

engine::Button* SessionBot::DailySpinChoice() const {
  const game::ScreenManager* screens = game::ScreenManager::instance;
  const game::SpinController* spin = game::SpinController::Instance;
  const game::DailyLuckManager* daily = game::DailyLuckManager::Instance;
  const game::NavBarManager* pages = game::NavBarManager::Instance();
  if (!screens || !spin || !daily || !pages) return nullptr;
  const engine::GameObject* menu = screens->_mainMenuPanel.get();
  const bool freeSpinLeft = spin->DailyItemIterator == 0 && daily->GetRemaingDailyCount() > 0;
  if (pages->CurrentMenuType != game::ScrollMenuType::DailySpin) {
    return _opensDailySpin && freeSpinLeft ? ShownButton(menu, "Daily Spin Button") : nullptr;
  }
  if (engine::Button* collect = ShownButton(menu, "Collect Button")) return collect;
  if (spin->isSpinning) return nullptr;
  return ShownButton(menu, freeSpinLeft ? "Spin Button" : "Exit Button");
}

void SessionBot::Feed(engine::InputSystem& system) {
  if (_pressed) {
    system.Release(engine::PointerSource::Script, kFinger, _tapAt);
    _pressed = false;
    return;
  }
  const game::ScreenManager* screens = game::ScreenManager::instance;
  if (screens && screens->lastScreen == game::ScreenType::GAME && !AdShown()) {
    _seen = nullptr;
    _player.Feed(system);
    return;
  }
  _player.Abort(system);
  engine::Button* button = ButtonToTap();
  const double now = engine::Time::RealtimeSinceStartup();
  if (!button || _seen.get() != button) {
    _seen = button;
    _seenSince = now;
    return;
  }
  if (!TapsBy(now)) return;
  if (button->gameObject()->name() == "Continue Button") --_coinContinuesLeft;
  if (button->gameObject()->name() == "Video Button") --_rewardedContinuesLeft;
  _tapAt = CentreOf(*button);
  system.Press(engine::PointerSource::Script, kFinger, _tapAt);
  _pressed = true;
  _seen = nullptr;
}

std::string SessionReport::ToJson() const {
  nlohmann::ordered_json playsJson = nlohmann::ordered_json::array();
  for (const PlayReport& play : plays) {
    playsJson.push_back({{"level", play.level},
                         {"outcome", play.outcome},
                         {"continues", play.continues},
                         {"coins", play.coins},
                         {"screens", play.screens}});
  }
  nlohmann::ordered_json daysJson = nlohmann::ordered_json::array();
  for (const DayReport& day : days) {
    nlohmann::ordered_json spinsJson = nlohmann::ordered_json::array();
    for (const SpinReport& spin : day.spins) {
      spinsJson.push_back(
          {{"reward", spin.reward}, {"amount", spin.amount}, {"collected", spin.collected}});
    }
    daysJson.push_back(
        {{"day", day.day}, {"date", day.date}, {"wheel", day.wheel}, {"spins", spinsJson}});
  }
  const nlohmann::ordered_json json = {{"seed", seed},
                                       {"levels", playsJson},
                                       {"days", daysJson},
                                       {"frames", frames},
                                       {"seconds", seconds},
                                       {"hearts", hearts}};
  return json.dump();
}

namespace {

/// Follows the session's days and plays: a play begins with every load of the game scene.
class SessionWatcher {
 public:
  /// The file name of the picture of the screen showing ("2-3-FAIL_MOVE.png": play 2, its third
  /// screen; "2-spin-1.png": the day's first spin, in play 2), empty once it is drawn.
  std::string pictureName;
  /// Real time the screen showing was asked for.
  double shownAt = 0;

  SessionWatcher(SessionReport& report, SessionBot& bot, const SessionRun& run)
      : _report(report), _bot(bot), _run(run) {}
  SessionWatcher(const SessionWatcher&) = delete;
  SessionWatcher& operator=(const SessionWatcher&) = delete;
  ~SessionWatcher() { Unsubscribe(); }

  /// A new day, its app started on `date`: its plays are counted from none.
  void BeginDay(const engine::DateTime& date) {
    DayReport day;
    day.day = static_cast<int>(_report.days.size()) + 1;
    day.date = date.ToString().substr(0, kDateLength);
    _report.days.push_back(day);
    _playsToday = 0;
  }

  /// The day's app is about to go: nothing of it is listened to any more.
  void EndDay() { Unsubscribe(); }

  /// Called between frames; true once the day's plays are over.
  bool Done() {
    game::ScreenManager* screens = game::ScreenManager::instance;
    if (!screens) return false;
    if (_screens.get() == screens) {
      // The screen a load opens on is the one left standing after the switcher's first frame.
      if (_opening && Current().screens.size() == _screensAtLoad) Record(screens->lastScreen);
      _opening = false;
      return false;
    }
    // A new load of the game scene: the next play, unless the day's plays have been played. An
    // app that started on the main menu has played nothing yet: its play goes on in this load.
    Unsubscribe();
    const bool menuOnly = _playsToday > 0 && !Played(Current());
    if (!menuOnly) {
      if (_playsToday == _run.plays) return true;
      ++_playsToday;
      PlayReport play;
      if (const game::CanvasController* canvas = game::CanvasController::instance) {
        play.level = canvas->CurrentLevel() + 1;
      }
      _report.plays.push_back(play);
      _bot.SetStyle(_run.losingPlays.contains(static_cast<int>(_report.plays.size()))
                        ? AutoplayBot::Style::Lose
                        : AutoplayBot::Style::Win);
    }
    if (const game::DailyLuckManager* daily = game::DailyLuckManager::Instance;
        daily && daily->currentDailyLuck) {
      Today().wheel = daily->currentDailyLuck->Name;
    }
    Subscribe(*screens);
    return false;
  }

 private:
  PlayReport& Current() { return _report.plays.back(); }
  DayReport& Today() { return _report.days.back(); }
  static bool Played(const PlayReport& play) {
    return std::find(play.screens.begin(), play.screens.end(), "GAME") != play.screens.end();
  }

  void Record(game::ScreenType screen) {
    PlayReport& play = Current();
    play.screens.emplace_back(game::ToString(screen));
    if (const game::CanvasController* canvas = game::CanvasController::instance) {
      play.coins = static_cast<int>(canvas->Currency());
    }
    shownAt = engine::Time::RealtimeSinceStartup();
    pictureName = std::to_string(_report.plays.size()) + "-" + std::to_string(play.screens.size()) +
                  "-" + play.screens.back() + ".png";
  }

  void Subscribe(game::ScreenManager& screens) {
    _screens = &screens;
    _last.reset();
    _opening = true;
    _screensAtLoad = Current().screens.size();
    _screenRequests = screens.onScreenRequested.Subscribe([this](game::ScreenType screen) {
      PlayReport& play = Current();
      // A continue taken from an offer is the offer followed by gameplay.
      if (screen == game::ScreenType::GAME && _last && !FailOutcome(*_last).empty()) {
        ++play.continues;
      }
      _last = screen;
      Record(screen);
      if (const std::string fail = FailOutcome(screen); !fail.empty()) play.outcome = fail;
    });
    if (game::EventManager* hub = game::EventManager::instance) {
      _finish = hub->SubscribeOnFinishLevel([this](bool isWin) {
        if (isWin) Current().outcome = "win";
      });
    }
    if (game::SpinController* spin = game::SpinController::Instance) {
      _spinEnded = spin->onSpinEnded.Subscribe([this](const game::RewardBase& won) {
        Today().spins.push_back({std::string(game::ToString(won.RewardType)), won.Amount, 0});
        // Pictured with its reward panel as the bot collects: "2-spin-1.png", the day's first.
        pictureName = std::to_string(_report.plays.size()) + "-spin-" +
                      std::to_string(Today().spins.size()) + ".png";
      });
      _rewardGiven = spin->onRewardGiven.Subscribe([this](const game::RewardBase& paid) {
        if (!Today().spins.empty()) Today().spins.back().collected = paid.Amount;
      });
    }
  }

  void Unsubscribe() {
    _screenRequests.Reset();
    _finish.Reset();
    _spinEnded.Reset();
    _rewardGiven.Reset();
    _screens = nullptr;
  }

  SessionReport& _report;
  SessionBot& _bot;
  const SessionRun& _run;
  engine::Ref<game::ScreenManager> _screens;
  engine::Subscription _screenRequests, _finish, _spinEnded, _rewardGiven;
  std::optional<game::ScreenType> _last;  ///< the screen asked for last in this play
  bool _opening = false;                  ///< the play's first frame has not run yet
  int _playsToday = 0;
  std::size_t _screensAtLoad = 0;  ///< the play's screens when the scene loaded
};

}  // namespace

bool PlaySession(const game::ContentCatalog& content, const SessionRun& run, SessionReport& report,
                 std::string& error) {
  // Software drawing is slow: only the frames pictured are drawn, the others draw nowhere.
  std::unique_ptr<engine::SdlRenderBackend> picture;
  if (run.screenshots) {
    picture = engine::SdlRenderBackend::OpenOffscreen(game::kReferenceScreen.width,
                                                      game::kReferenceScreen.height);
    if (!picture) {
      error = "cannot draw the screenshots offscreen";
      return false;
    }
  }

  report = SessionReport{};
  report.seed = run.seed;
  // The player's saved state, which each day's app starts on.
  engine::MemoryKeyValueStore fresh;
  engine::KeyValueStore& saved = run.store ? *run.store : fresh;
  if (run.startCoins) saved.SetFloat(game::CanvasController::kCurrencyKey, *run.startCoins);
  SessionBot bot(run.rewardedContinues, run.coinContinues, run.boosters, run.days > 1);
  SessionWatcher watcher(report, bot, run);
  long frames = 0;
  double frameSeconds = engine::HeadlessDriver::kDefaultFrameSeconds;
  for (int day = 1; day <= run.days; ++day) {
    HeadlessGame game(&bot, {}, &saved, run.localStart);
    engine::HeadlessDriver& driver = game.driver();
    frameSeconds = driver.frameSeconds();
    // Each morning one day on from the first, whatever the clock starts at.
    engine::FakeClock& clock = driver.clock();
    clock.SetLocalNow(clock.LocalNow().AddSeconds((day - 1) * kSecondsADay));
    Options options;
    if (day == 1) options.level = run.startLevel;
    options.seed = run.seed;
    options.ads = run.ads;
    options.offline = run.offline;
    options.dataDir = run.dataDir;
    options.analytics = run.analytics;
    if (!game.Start(options, content, run.spriteBakePixels, error)) return false;
    watcher.BeginDay(clock.LocalNow());

    const long maxFrames = static_cast<long>(run.maxSeconds / driver.frameSeconds());
    bool done = watcher.Done();  // the first play begins with the scene just loaded
    while (!done && frames < maxFrames) {
      // A popup is pictured in the frame its button is tapped, gameplay a few seconds in.
      const double next = engine::Time::RealtimeSinceStartup() + driver.frameSeconds();
      const game::ScreenManager* screens = game::ScreenManager::instance;
      const bool inGame = screens && screens->lastScreen == game::ScreenType::GAME;
      const bool draw =
          picture && !watcher.pictureName.empty() &&
          (inGame ? next >= watcher.shownAt + kGameplayShotSeconds : bot.TapsBy(next));
      std::unique_ptr<engine::RenderSystem> drawing;
      if (draw) drawing = std::make_unique<engine::RenderSystem>(driver.runtime(), picture.get());
      driver.RunFrame();
      ++frames;
      if (draw) {
        if (!drawing->Screenshot(*run.screenshots / watcher.pictureName, error)) return false;
        watcher.pictureName.clear();
      }
      done = watcher.Done();
    }
    watcher.EndDay();
    report.hearts = game::HeartSystemManager::CurrentHeartCount();
    if (!done) break;  // out of time
  }
  report.frames = frames;
  report.seconds = static_cast<double>(frames) * frameSeconds;
  return true;
}

}  // namespace app
