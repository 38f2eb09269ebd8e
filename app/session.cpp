#include "app/session.h"

#include "app/headless_game.h"
#include "app/options.h"
#include "engine/host/headless_driver.h"
#include "engine/platform/simulated_ad_network.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/scene/game_object.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/lives/heart_system_manager.h"
#include "game/scenes/game_scene.h"
#include "game/services/max_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "game/ui/screen_type.h"

#include <nlohmann/json.hpp>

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
  const nlohmann::ordered_json json = {{"seed", seed},
                                       {"levels", playsJson},
                                       {"frames", frames},
                                       {"seconds", seconds},
                                       {"hearts", hearts}};
  return json.dump();
}

namespace {

/// Follows the session's plays: a play begins with every load of the game scene.
class SessionWatcher {
 public:
  /// The file name of the picture of the screen showing ("2-3-FAIL_MOVE.png": play 2, its third
  /// screen), empty once it is drawn.
  std::string pictureName;
  /// Real time the screen showing was asked for.
  double shownAt = 0;

  SessionWatcher(SessionReport& report, SessionBot& bot, const SessionRun& run)
      : _report(report), _bot(bot), _run(run) {}
  SessionWatcher(const SessionWatcher&) = delete;
  SessionWatcher& operator=(const SessionWatcher&) = delete;
  ~SessionWatcher() { Unsubscribe(); }

  /// Called between frames; true once the session is over.
  bool Done() {
    game::ScreenManager* screens = game::ScreenManager::instance;
    if (!screens) return false;
    if (_screens.get() == screens) {
      // The screen a play opens on is the one left standing after the switcher's first frame.
      if (_opening && Current().screens.empty()) Record(screens->lastScreen);
      _opening = false;
      return false;
    }
    // A new load of the game scene: the next play, unless every play has been played.
    Unsubscribe();
    if (static_cast<int>(_report.plays.size()) == _run.plays) return true;
    PlayReport play;
    if (const game::CanvasController* canvas = game::CanvasController::instance) {
      play.level = canvas->CurrentLevel() + 1;
    }
    _report.plays.push_back(play);
    _bot.SetStyle(_run.losingPlays.contains(static_cast<int>(_report.plays.size()))
                      ? AutoplayBot::Style::Lose
                      : AutoplayBot::Style::Win);
    Subscribe(*screens);
    return false;
  }

 private:
  PlayReport& Current() { return _report.plays.back(); }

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
  }

  void Unsubscribe() {
    _screenRequests.Reset();
    _finish.Reset();
    _screens = nullptr;
  }

  SessionReport& _report;
  SessionBot& _bot;
  const SessionRun& _run;
  engine::Ref<game::ScreenManager> _screens;
  engine::Subscription _screenRequests, _finish;
  std::optional<game::ScreenType> _last;  ///< the screen asked for last in this play
  bool _opening = false;                  ///< the play's first frame has not run yet
};

}  // namespace

bool PlaySession(const game::ContentCatalog& content, const SessionRun& run, SessionReport& report,
                 std::string& error) {
  SessionBot bot(run.rewardedContinues, run.coinContinues, run.boosters);
  HeadlessGame game(&bot, {}, run.store, run.localStart);
  if (run.startCoins) game.store().SetFloat(game::CanvasController::kCurrencyKey, *run.startCoins);
  Options options;
  options.level = run.startLevel;
  options.seed = run.seed;
  options.ads = run.ads;
  options.offline = run.offline;
  options.dataDir = run.dataDir;
  options.analytics = run.analytics;
  if (!game.Start(options, content, run.spriteBakePixels, error)) return false;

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
  SessionWatcher watcher(report, bot, run);
  engine::HeadlessDriver& driver = game.driver();
  const long maxFrames = static_cast<long>(run.maxSeconds / driver.frameSeconds());
  long frames = 0;
  bool done = watcher.Done();  // the first play begins with the scene just loaded
  while (!done && frames < maxFrames) {
    // A popup is pictured in the frame its button is tapped, gameplay a few seconds in.
    const double next = engine::Time::RealtimeSinceStartup() + driver.frameSeconds();
    const game::ScreenManager* screens = game::ScreenManager::instance;
    const bool inGame = screens && screens->lastScreen == game::ScreenType::GAME;
    const bool draw = picture && !watcher.pictureName.empty() &&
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
  report.frames = frames;
  report.seconds = static_cast<double>(frames) * driver.frameSeconds();
  report.hearts = game::HeartSystemManager::CurrentHeartCount();
  return true;
}

}  // namespace app
