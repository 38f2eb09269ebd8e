/*
 * Checks that SdlWindowApp carries the application's never-sleep flag over to SDL's screen saver
 * as it runs frames, and enables the saver again once the flag is cleared.
 */
#include "engine/platform/sdl_window_app.h"

#include "engine/runtime/application.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// SDL's video and audio run on their dummy drivers: no display or sound device is needed.
TEST(SdlWindowAppTest, HoldsTheScreenSaverOffWhileTheGameAsksAndGivesItBack) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::SdlWindowApp window;
  ASSERT_TRUE(window.Open({.title = "window test", .width = 90, .height = 160}));
  const auto oneFrame = [&] { window.Run([] { return true; }); };

  // The flag is set through a static call, so the test starts from a known value. Each change
  // needs a frame before SDL is asked.
  engine::Application::SetScreenNeverSleeps(false);
  oneFrame();
  EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the system's own setting";
  engine::Application::SetScreenNeverSleeps(true);
  oneFrame();
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  engine::Application::SetScreenNeverSleeps(false);
  oneFrame();
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

}  // namespace
