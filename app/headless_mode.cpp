#include "app/modes.h"
#include "app/sandbox_scene.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/runtime/headless_driver.h"
#include "engine/scene/scene_manager.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

namespace {
constexpr double kDefaultSeconds = 4.0;
constexpr float kAutoDropSeconds = 0.5f;
}  // namespace

int RunHeadless(const Options& options) {
  std::vector<engine::ScriptedTouch> touches;
  if (options.script) {
    std::string error;
    if (!engine::ScriptedInput::Load(*options.script, touches, error)) {
      engine::Log::Error(error);
      return 2;
    }
  }
  std::unique_ptr<engine::RenderBackend> backend;
  if (options.screenshot) {
    backend = engine::SdlRenderBackend::OpenOffscreen();
    if (!backend) return 1;
  } else {
    backend = std::make_unique<engine::HeadlessRenderBackend>();
  }

  engine::HeadlessDriver driver;
  engine::InputSystem input(driver.runtime());
  engine::ScriptedInput player(input, std::move(touches));
  engine::RenderSystem render(driver.runtime(), backend.get());
  engine::SilentAudioBackend audio;
  engine::AudioBackend::SetActive(&audio);

  // Without a script nobody taps, so the sandbox drops pieces by itself.
  const float autoDrop = options.script ? 0.0f : kAutoDropSeconds;
  RegisterSandboxScene(0, {.autoDropSeconds = autoDrop, .seed = options.seed});
  engine::SceneManager::LoadScene(0);

  if (options.frames) driver.RunFrames(*options.frames);
  const double seconds = options.seconds.value_or(options.frames ? 0.0 : kDefaultSeconds);
  if (seconds > 0) driver.RunSeconds(seconds);
  driver.runtime().Quit();

  int status = 0;
  if (options.screenshot) {
    std::string error;
    if (render.Screenshot(*options.screenshot, error)) {
      engine::Log::Info("wrote " + options.screenshot->string());
    } else {
      engine::Log::Error(error);
      status = 1;
    }
  }
  driver.runtime().Shutdown();
  engine::AudioBackend::SetActive(nullptr);
  return status;
}

}  // namespace app
