#pragma once

namespace engine {

/// Settings the game asks of the platform for the whole run, kept per engine (the current
/// context's). The window applies them every frame; a headless run keeps them without effect,
/// its frames lasting what its driver says.
class Application {
 public:
  /// Frames a second the window paces itself to where the display does not (no vertical sync):
  /// 60 unless set; 0 or less runs as fast as it can.
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();

  /// True: the screen never dims or sleeps while the game runs (the desktop's screen saver is
  /// held off). False, the default: the system's own setting.
  static void SetScreenNeverSleeps(bool neverSleeps);
  static bool ScreenNeverSleeps();
};

}  // namespace engine
