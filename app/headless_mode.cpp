#include "app/autoplay.h"
#include "app/game_start.h"
#include "app/headless_game.h"
#include "app/modes.h"
#include "app/session.h"
#include "engine/core/log.h"
#include "engine/host/headless_driver.h"
#include "engine/input/scripted_input.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "game/scenes/game_scene.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace app {

namespace {
constexpr double kDefaultSeconds = 4.0;
/// The longest a reported level may take, in game seconds, unless --seconds says otherwise.
constexpr double kDefaultReportSeconds = 1200.0;
constexpr int kDefaultSessionLevels = 3;
/// The longest a session may take, in game seconds, unless --seconds says otherwise.
constexpr double kDefaultSessionSeconds = 3600.0;
/// Pieces are baked for the 540 x 960 screen (about 80 pixels a world unit, and more for the
/// biggest rings).
constexpr int kSpriteBakePixels = 128;
}  // namespace

int RunHeadless(const Options& options, const game::ContentCatalog& content,
                engine::KeyValueStore& store) {
  std::vector<engine::ScriptedTouch> touches;
  if (options.script) {
    std::string error;
    if (!engine::ScriptedInput::Load(*options.script, touches, error)) {
      engine::Log::Error(error);
      return 2;
    }
  }
  if (options.session) {
    SessionRun run;
    run.plays = options.levels.value_or(kDefaultSessionLevels);
    run.days = options.days.value_or(1);
    run.seed = options.seed;
    run.store = options.dataDir ? &store : nullptr;
    run.startLevel = options.level;
    run.rewardedContinues = options.rewarded.value_or(0);
    run.coinContinues = options.continues.value_or(0);
    run.boosters = options.boosters;
    run.ads = options.ads;
    run.offline = options.offline;
    run.maxSeconds = options.seconds.value_or(kDefaultSessionSeconds);
    run.spriteBakePixels = kSpriteBakePixels;
    run.screenshots = options.screenshots;
    if (options.clock) run.localStart = *options.clock;
    run.dataDir = options.dataDir;
    run.analytics = options.analytics;
    std::error_code made;
    if (run.screenshots && (std::filesystem::create_directories(*run.screenshots, made), made)) {
      engine::Log::Error("--screenshots " + run.screenshots->string() + ": " + made.message());
      return 1;
    }
    SessionReport report;
    std::string error;
    if (!PlaySession(content, run, report, error)) {
      engine::Log::Error(error);
      return 2;
    }
    if (options.report) std::printf("%s\n", report.ToJson().c_str());
    return 0;
  }
  if (options.report) {
    const LevelReport report =
        PlayLevel(content, {.level = options.level,
                            .store = options.dataDir ? &store : nullptr,
                            .seed = options.seed,
                            .autoplay = options.autoplay,
                            .boosters = options.boosters,
                            .script = std::move(touches),
                            .maxSeconds = options.seconds.value_or(kDefaultReportSeconds),
                            .localStart = options.clock.value_or(engine::FakeClock::kDefaultStart),
                            .spriteBakePixels = kSpriteBakePixels,
                            .ads = options.ads,
                            .offline = options.offline,
                            .dataDir = options.dataDir,
                            .analytics = options.analytics});
    std::printf("%s\n", report.ToJson().c_str());
    return 0;
  }
  // Software drawing of a picture is slow, so only the frame written is drawn into it; the
  // frames before it draw nowhere (the game runs the same either way).
  std::unique_ptr<engine::SdlRenderBackend> picture;
  if (options.screenshot) {
    picture = engine::SdlRenderBackend::OpenOffscreen(game::kReferenceScreen.width,
                                                      game::kReferenceScreen.height);
    if (!picture) return 1;
  }
  engine::HeadlessRenderBackend nowhere(game::kReferenceScreen.width,
                                        game::kReferenceScreen.height);

  AutoplayBot bot;
  bot.useBoosters = options.boosters;
  HeadlessGame game(options.autoplay ? &bot : nullptr, std::move(touches), &store,
                    options.clock.value_or(engine::FakeClock::kDefaultStart));
  engine::HeadlessDriver& driver = game.driver();
  driver.host().DrawTo(&nowhere);
  // Like the window, through the boot scene, but off the internet.
  StartGame(options, content, kSpriteBakePixels, {.host = &driver.host(), .boot = true});

  const int frames = options.frames.value_or(0);
  const double seconds = options.seconds.value_or(options.frames ? 0.0 : kDefaultSeconds);
  // With a picture the last frame is held back, to be drawn into it.
  const bool holdLast = picture != nullptr;
  if (seconds > 0) {
    driver.RunFrames(frames);
    const double early = holdLast ? driver.frameSeconds() : 0.0;
    if (seconds - early > 0) driver.RunSeconds(seconds - early);
  } else {
    driver.RunFrames(holdLast ? frames - 1 : frames);
  }
  if (holdLast) {
    driver.host().DrawTo(picture.get());
    driver.RunFrame();
  }
  if (!options.screenshot) return 0;
  std::string error;
  if (!driver.host().render()->Screenshot(*options.screenshot, error)) {
    engine::Log::Error(error);
    return 1;
  }
  engine::Log::Info("wrote " + options.screenshot->string());
  return 0;
}

}  // namespace app
