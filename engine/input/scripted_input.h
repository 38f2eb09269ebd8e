#pragma once

#include "engine/core/math.h"
#include "engine/input/input_system.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One timed event of a touch script.
struct ScriptedTouch {
  enum class Kind { Down, Move, Up, Cancel };

  double time = 0;  ///< real (unscaled) engine seconds since start (Time::UnscaledTime)
  Kind kind = Kind::Down;
  Vector2 position;  ///< screen pixels, origin bottom-left; a Cancel ends where the finger was
};

/// The script backend: replays timed touches into an InputSystem as frames pass, for tests,
/// autoplay and headless runs. Each event is fed in the first frame whose unscaled time has
/// reached its time; several events due in one frame are fed in order (a down and up in one frame
/// still shows Began, then Ended in the next frame).
///
/// Script files are JSON:
///   {"touches": [{"t": 1.0, "kind": "down", "x": 270, "y": 600},
///                {"t": 1.2, "kind": "move", "x": 320, "y": 600},
///                {"t": 1.5, "kind": "up", "x": 320, "y": 600}]}
/// `t` is seconds (0 or more, never earlier than the event before), `kind` one of down, move, up,
/// cancel, `x` and `y` screen pixels (not taken by cancel). The touches must make sense in order:
/// move, up and cancel only while the finger is down, down only while it is up.
class ScriptedInput final : public InputFeed {
 public:
  /// Starts feeding `touches` (in time order) into `system`, which must outlive this player.
  ScriptedInput(InputSystem& system, std::vector<ScriptedTouch> touches);
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;
  ~ScriptedInput() override;

  /// Reads a script file. On bad input returns false with `error` naming the file and the field
  /// (e.g. "s.json: touches[3].kind: expected one of down, move, up, cancel") and leaves
  /// `touches` untouched. Logs nothing; the caller reports.
  static bool Load(const std::filesystem::path& file, std::vector<ScriptedTouch>& touches,
                   std::string& error);
  /// Reads script text; `sourceName` stands for the file in errors.
  static bool Parse(std::string_view text, const std::string& sourceName,
                    std::vector<ScriptedTouch>& touches, std::string& error);

  /// Every event has been fed.
  bool finished() const { return _next >= _touches.size(); }

  void Feed(InputSystem& system) override;

 private:
  InputSystem& _system;
  std::vector<ScriptedTouch> _touches;
  std::size_t _next = 0;
};

}  // namespace engine
