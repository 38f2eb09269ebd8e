/*
 * Checks that touch scripts in JSON are loaded, refused and played as they should be. A script is
 * written to a temporary folder and loaded into a list of touches; ScriptedInput then feeds these
 * to the input system while the driver runs frames, and a component in the scene notes what it
 * sees through Input. The refusal test only loads: each faulty script must yield a message naming
 * the file and the field, and leave the output list alone.
 */
#include "engine/input/scripted_input.h"

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/time/time.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder for script files, removed afterwards.
class ScriptFiles {
 public:
  ScriptFiles() {
    std::string pattern = (fs::temp_directory_path() / "ringfall-script-XXXXXX").string();
    // mkdtemp writes the real name over the X characters, so it needs a string it can change.
    _dir = ::mkdtemp(pattern.data());
  }
  ~ScriptFiles() {
    std::error_code error;
    // Called with an error code so that a failed removal does not throw from the destructor.
    fs::remove_all(_dir, error);
  }
  fs::path Write(const std::string& name, const std::string& text) const {
    const fs::path file = _dir / name;
    // The stream is a temporary and closes at the end of this statement, so the text is complete
    // on disk before the path is returned.
    std::ofstream(file) << text;
    return file;
  }

 private:
  fs::path _dir;
};

// Notes, in Update, every frame's touch that is not Stationary: "<frame> <phase> x,y".
struct TouchWatcher : Component {
  std::vector<std::string> seen;
  int stationaryFrames = 0;
  void Update() override {
    if (Input::touchCount() == 0) return;
    const Touch t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Stationary) {
      // Only counted, because a held finger would otherwise add a line for each frame it rests.
      ++stationaryFrames;
      return;
    }
    // Indexed by the phase's number, so the order here must match the one in TouchPhase.
    static const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    seen.push_back(std::to_string(Time::FrameCount()) + " " + kNames[static_cast<int>(t.phase)] +
                   " " + std::to_string(static_cast<int>(t.position.x)) + "," +
                   std::to_string(static_cast<int>(t.position.y)));
  }
};

class ScriptedInputTest : public test::EngineTest {
 protected:
  ScriptFiles files;
  // The driver comes from the base class and so exists before this reference is bound.
  InputSystem& system = driver.input();
};

TEST_F(ScriptedInputTest, ScriptFileDrivesPhasesAtTheFramesOfItsUnscaledTimes) {
  // At 60 frames a second 0.2 s is frame 12 and 0.65 s is frame 39. The down and up at 0.5 s share
  // a time, yet a frame shows one phase, so Began falls on frame 30 and Ended on 31. The cancel
  // carries no position and is reported at the last one, 5,5.
  const fs::path file = files.Write("drag.json", R"({"touches": [
    {"t": 0.1, "kind": "down", "x": 270, "y": 600},
    {"t": 0.2, "kind": "move", "x": 300, "y": 600},
    {"t": 0.3, "kind": "up", "x": 300, "y": 620},
    {"t": 0.5, "kind": "down", "x": 100, "y": 100},
    {"t": 0.5, "kind": "up", "x": 100, "y": 100},
    {"t": 0.6, "kind": "down", "x": 5, "y": 5},
    {"t": 0.65, "kind": "cancel"}
  ]})");
  std::vector<ScriptedTouch> touches;
  std::string error;
  ASSERT_TRUE(ScriptedInput::Load(file, touches, error)) << error;
  ASSERT_EQ(touches.size(), 7u);

  auto* watcher = GameObject::Create("watcher")->AddComponent<TouchWatcher>();
  ScriptedInput script(system, touches);
  Time::SetTimeScale(0.5f);  // script times are real time: the frames stay the same
  // The last event falls on frame 39, so 45 frames leave a few in which no touch may remain.
  driver.RunFrames(45);      // 60 frames a second: frame 6 is at 0.1 s

  EXPECT_TRUE(script.finished());
  EXPECT_EQ(watcher->seen,
            (std::vector<std::string>{"6 Began 270,600", "12 Moved 300,600", "18 Ended 300,620",
                                      "30 Began 100,100", "31 Ended 100,100", "36 Began 5,5",
                                      "39 Canceled 5,5"}));
  // Frames 7 to 11, 13 to 17, and 37 to 38; the tap at 0.5 s has no frame between its phases.
  EXPECT_EQ(watcher->stationaryFrames, 5 + 5 + 2);
  EXPECT_EQ(Input::touchCount(), 0);
}

struct BadScript {
  const char* text;
  const char* error;  ///< how the message must begin, after "<file>: "
};

TEST_F(ScriptedInputTest, BadScriptsAreRefusedNamingTheField) {
  // The two large numbers fail at different stages: 1e999 does not fit a double and is refused as
  // JSON, while 1e300 does fit one and is refused only as a pixel position. The key holding a line
  // break is shown escaped, so the message stays on one line. Other cases break the sequence
  // itself, with times running backwards, an up without a down or a second down, and the message
  // gives the index of the offending event. Kinds are case-sensitive, as the "Down" at index 3
  // shows.
  const BadScript cases[] = {
      {R"({"touches": [)", "not valid JSON: "},
      {R"({"touches": [{"t": 1e999, "kind": "down", "x": 1, "y": 2}]})",
       "not valid JSON: parse error at line 1, column 24: number overflow parsing '1e999'"},
      {R"({"touches": [{"t": 1, "kind": "down", "x": 1e300, "y": 2}]})",
       "touches[0].x: expected a number of screen pixels"},
      {"{\"touches\": [], \"a\\nb\": 1}", "a\\nb: unknown field"},
      {R"([])", "expected an object with a \"touches\" list"},
      {R"({})", "touches: missing"},
      {R"({"touches": {}})", "touches: expected a list"},
      {R"({"touches": [], "speed": 2})", "speed: unknown field"},
      {R"({"touches": [5]})", "touches[0]: expected an object"},
      {R"({"touches": [{"kind": "down", "x": 1, "y": 2}]})", "touches[0].t: expected a number"},
      {R"({"touches": [{"t": "1", "kind": "down", "x": 1, "y": 2}]})",
       "touches[0].t: expected a number"},
      {R"({"touches": [{"t": -1, "kind": "down", "x": 1, "y": 2}]})",
       "touches[0].t: must be 0 or more"},
      {R"({"touches": [{"t": 1, "kind": "down", "x": 1, "y": 2},
                       {"t": 0.5, "kind": "up", "x": 1, "y": 2}]})",
       "touches[1].t: 0.5 is earlier than the event before"},
      {R"({"touches": [{"t": 0, "kind": "press", "x": 1, "y": 2}]})",
       "touches[0].kind: expected one of down, move, up, cancel"},
      {R"({"touches": [{"t": 0, "x": 1, "y": 2}]})",
       "touches[0].kind: expected one of down, move, up, cancel"},
      {R"({"touches": [{"t": 0, "kind": "down", "y": 2}]})",
       "touches[0].x: expected a number of screen pixels"},
      {R"({"touches": [{"t": 0, "kind": "down", "x": 1, "y": null}]})",
       "touches[0].y: expected a number of screen pixels"},
      {R"({"touches": [{"time": 0, "kind": "down", "x": 1, "y": 2}]})",
       "touches[0].time: unknown field"},
      {R"({"touches": [{"t": 0, "kind": "up", "x": 1, "y": 2}]})",
       "touches[0].kind: up while no finger is down"},
      {R"({"touches": [{"t": 0, "kind": "down", "x": 1, "y": 2},
                       {"t": 1, "kind": "down", "x": 1, "y": 2}]})",
       "touches[1].kind: down while the finger is already down"},
      {R"({"touches": [{"t": 0, "kind": "down", "x": 1, "y": 2},
                       {"t": 1, "kind": "cancel", "x": 1}]})",
       "touches[1].x: not taken by cancel"},
      {R"({"touches": [{"t": 0, "kind": "down", "x": 1, "y": 2},
                       {"t": 1, "kind": "move", "x": 1, "y": 2},
                       {"t": 2, "kind": "up", "x": 1, "y": 2},
                       {"t": 3, "kind": "Down", "x": 1, "y": 2}]})",
       "touches[3].kind: expected one of down, move, up, cancel"},
  };
  int index = 0;
  for (const BadScript& c : cases) {
    // A number in the name gives each case its own file, so the path in the message belongs to
    // this script.
    const fs::path file = files.Write("bad" + std::to_string(index++) + ".json", c.text);
    // Starts with one element, so a refused load that cleared or filled the list would change the
    // size.
    std::vector<ScriptedTouch> touches(1);
    std::string error;
    EXPECT_FALSE(ScriptedInput::Load(file, touches, error)) << c.text;
    // rfind from position 0 can match only at the start, which makes this a prefix test; what
    // follows the expected text is left free.
    EXPECT_EQ(error.rfind(file.string() + ": " + c.error, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(touches.size(), 1u) << "a refused script loads nothing: " << c.text;
  }

  std::vector<ScriptedTouch> touches;
  std::string error;
  // Writing a small file is just a way to get the folder's path; missing.json itself is never
  // created.
  const fs::path missing = files.Write("x", "").parent_path() / "missing.json";
  EXPECT_FALSE(ScriptedInput::Load(missing, touches, error));
  EXPECT_EQ(error.rfind(missing.string() + ": cannot be read", 0), 0u) << error;
}

}  // namespace
}  // namespace engine
