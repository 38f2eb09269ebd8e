/*
 * Stores two settings in the current engine context's own state, so each call reads or writes the
 * engine that is current at that moment. Values are kept as given, including a rate of 0 or less.
 */
#include "engine/runtime/application.h"

#include "engine/runtime/engine_context.h"

namespace engine {
namespace {

struct ApplicationSettings {
  int targetFrameRate = 60;
  bool screenNeverSleeps = false;
};

ApplicationSettings& Settings() { return EngineContext::Current().Get<ApplicationSettings>(); }

}  // namespace

void Application::SetTargetFrameRate(int framesPerSecond) {
  Settings().targetFrameRate = framesPerSecond;
}
int Application::TargetFrameRate() { return Settings().targetFrameRate; }

void Application::SetScreenNeverSleeps(bool neverSleeps) {
  Settings().screenNeverSleeps = neverSleeps;
}
bool Application::ScreenNeverSleeps() { return Settings().screenNeverSleeps; }

}  // namespace engine
