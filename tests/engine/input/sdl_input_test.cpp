/*
 * Feeds hand-made SDL events to SdlInput and checks what the game then reads from Input. Events go
 * in before a frame, the driver runs it, and the single touch or the pointer is described as text
 * and compared. Window positions count down from the top, screen positions up from the bottom, so
 * y is flipped on the way. Mouse and finger both end up as touch 0, and the mouse button queries
 * must agree with that touch in every frame. The last tests cover a scaled window with bars and
 * Input with no system behind it.
 */
#include "engine/input/sdl_input.h"

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/screen_mapping.h"
#include "tests/support/engine_test.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

// SDL events as SDL delivers them; window coordinates (origin top-left) in a 540 x 960 window.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  // SDL_Event is a union whose type field is shared by its members, so setting it here also sets
  // e.type.
  e.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, bool leftHeld, Uint32 which = 0) {
  SDL_Event e{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  // For motion this is a mask of the buttons held, unlike the pressed or released state of a
  // button event.
  e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// A finger at window pixel (x, y), given normalised as SDL does.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.tfinger.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  // Divided by the window size, so 270 of 540 becomes 0.5; the tests can then give fingers and
  // mouse in the same pixels.
  e.tfinger.x = x / 540;
  e.tfinger.y = y / 960;
  return e;
}

SDL_Event FocusLost() {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

const char* PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  // Reached only for a value outside the named phases.
  return "?";
}

std::string At(Vector2 p) {
  // The casts cut off fractions, so the expected strings hold whole pixels.
  return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// This frame as Input reports it: "<phase> x,y" (screen pixels) or "none @x,y" (the pointer).
std::string Describe() {
  if (Input::touchCount() == 0) return "none @" + At(Input::mousePosition().xy());
  const Touch t = Input::GetTouch(0);
  return std::string(PhaseName(t.phase)) + " " + At(t.position);
}

// One sequence of the parameterised test; frames and expected must be equally long, as entry n of
// one is checked against entry n of the other.
struct Case {
  const char* name;
  std::vector<std::vector<SDL_Event>> frames;  ///< events arriving before each frame
  std::vector<std::string> expected;           ///< Describe() in each frame
};

// GoogleTest finds this by the type of its argument and prints the name in place of the raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SdlInputTest : public test::EngineTest, public ::testing::WithParamInterface<Case> {
 protected:
  // Window and screen have the same size, so scale is 1 with no bars and only y changes: window y
  // 360 becomes 960 - 360 = 600.
  SdlInputTest() { sdl.SetScreenMapping(ScreenMapping::Letterbox(540, 960, 540, 960)); }

  InputSystem& system = driver.input();
  // Built from system, which therefore has to be declared before it.
  SdlInput sdl{system};
};

TEST_P(SdlInputTest, EventsBecomeTouchPhases) {
  const Case& c = GetParam();
  ASSERT_EQ(c.frames.size(), c.expected.size());
  // The last touch position, kept across frames to work out the movement expected in the next one.
  Vector2 previous;
  for (std::size_t f = 0; f < c.frames.size(); ++f) {
    for (const SDL_Event& e : c.frames[f]) sdl.HandleEvent(e);
    driver.RunFrame();
    SCOPED_TRACE("frame " + std::to_string(f));
    EXPECT_EQ(Describe(), c.expected[f]);

    // What every frame must agree on, whatever happened.
    const bool touching = Input::touchCount() == 1;
    const Touch t = touching ? Input::GetTouch(0) : Touch{};
    const bool began = touching && t.phase == TouchPhase::Began;
    const bool ending =
        touching && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
    // Button 0 mirrors the touch: down in the frame it begins, up in the frame it ends or is
    // cancelled, and held from the first up to but not including the last.
    EXPECT_EQ(Input::GetMouseButtonDown(0), began);
    EXPECT_EQ(Input::GetMouseButtonUp(0), ending);
    EXPECT_EQ(Input::GetMouseButton(0), touching && !ending);
    // One sequence does press the right button, which must not show up here.
    EXPECT_FALSE(Input::GetMouseButton(1));
    if (touching) {
      EXPECT_EQ(t.fingerId, 0);
      EXPECT_EQ(Input::mousePosition().xy(), t.position);
      // A new touch has not moved yet, even if the one before it ended somewhere else.
      EXPECT_EQ(t.deltaPosition, began ? Vector2{} : t.position - previous);
      previous = t.position;
    }
  }
}

// SDL also makes mouse events out of touches, marked with this id, and touch events out of the
// mouse, marked SDL_MOUSE_TOUCHID. Taking both would count one press twice.
const Uint32 kEcho = SDL_TOUCH_MOUSEID;

// A frame shows one phase, so the tap made within one frame ends in the next, and two taps need
// four frames. Moves within a frame merge into the last: 140,350 in the window is read as 140,610.
// A finger that reports the same place again is Stationary. While one finger is down, a second
// finger and the mouse change nothing, and the second does not take over once the first is lifted.
// After lost focus the touch is cancelled, and the late button release has no further effect.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SdlInputTest,
    ::testing::Values(
        Case{"MouseTapWithinOneFrame",
             {{MouseButton(true, 100, 360), MouseButton(false, 100, 360)}, {}, {}},
             {"Began 100,600", "Ended 100,600", "none @100,600"}},
        Case{"MouseHoverThenDrag",
             {{MouseMotion(50, 60, false), MouseButton(true, 50, 60, 0, SDL_BUTTON_RIGHT)},
              {MouseButton(true, 100, 360)},
              {MouseMotion(120, 360, true), MouseMotion(140, 350, true)},
              {},
              {MouseButton(false, 150, 340)},
              {MouseMotion(10, 10, false)}},
             {"none @50,900", "Began 100,600", "Moved 140,610", "Stationary 140,610",
              "Ended 150,620", "none @10,950"}},
        Case{"FingerDrag",
             {{Finger(SDL_FINGERDOWN, 3, 270, 480)},
              {Finger(SDL_FINGERMOTION, 3, 324, 480)},
              {Finger(SDL_FINGERMOTION, 3, 324, 480)},
              {Finger(SDL_FINGERUP, 3, 378, 240)},
              {}},
             {"Began 270,480", "Moved 324,480", "Stationary 324,480", "Ended 378,720",
              "none @378,720"}},
        Case{"EchoesOfTheOtherDeviceAreIgnored",
             {{MouseMotion(270, 480, false, kEcho), MouseButton(true, 270, 480, kEcho)},
              {MouseButton(false, 270, 480, kEcho)},
              {Finger(SDL_FINGERDOWN, 1, 100, 100, SDL_MOUSE_TOUCHID)},
              {Finger(SDL_FINGERUP, 1, 100, 100, SDL_MOUSE_TOUCHID)}},
             {"none @0,0", "none @0,0", "none @0,0", "none @0,0"}},
        Case{"ASecondFingerIsIgnored",
             {{Finger(SDL_FINGERDOWN, 1, 100, 960)},
              {Finger(SDL_FINGERDOWN, 2, 400, 160), Finger(SDL_FINGERMOTION, 2, 410, 160),
               MouseButton(true, 300, 300)},
              {Finger(SDL_FINGERMOTION, 1, 110, 950), Finger(SDL_FINGERUP, 2, 410, 160),
               MouseButton(false, 300, 300)},
              {Finger(SDL_FINGERUP, 1, 110, 950)},
              {Finger(SDL_FINGERMOTION, 2, 420, 160)}},
             {"Began 100,0", "Stationary 100,0", "Moved 110,10", "Ended 110,10", "none @110,10"}},
        Case{"TwoTapsWithinOneFrameAreBothSeen",
             {{MouseButton(true, 10, 960), MouseButton(false, 10, 960), MouseButton(true, 20, 950),
               MouseButton(false, 30, 940)},
              {},
              {},
              {},
              {}},
             {"Began 10,0", "Ended 10,0", "Began 20,10", "Ended 30,20", "none @30,20"}},
        Case{"LosingFocusCancels",
             {{MouseButton(true, 100, 360)}, {FocusLost()}, {MouseButton(false, 100, 360)}},
             {"Began 100,600", "Canceled 100,600", "none @100,600"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Sets no mapping of its own, so the test can choose one that is not 1 to 1.
class SdlMappingTest : public test::EngineTest {
 protected:
  InputSystem& system = driver.input();
  SdlInput sdl{system};
};

TEST_F(SdlMappingTest, LetterboxedWindowMapsToScreenPixels) {
  // A 1280 x 1920 window shows the 540 x 960 screen at scale 2 between 100-unit bars.
  const ScreenMapping box = ScreenMapping::Letterbox(1280, 1920, 540, 960);
  // The height limits the scale: 1920 / 960 = 2, while 1280 / 540 is about 2.37. The screen is
  // then 1080 wide, and the 200 left over make a bar of 100 on each side.
  EXPECT_FLOAT_EQ(box.scale, 2);
  EXPECT_EQ(box.offset, Vector2(100, 0));
  sdl.SetScreenMapping(box);

  // Across, (640 - 100) / 2 = 270; down, 720 / 2 = 360, which is 960 - 360 = 600 from the bottom.
  sdl.HandleEvent(MouseButton(true, 640, 720));
  driver.RunFrame();
  EXPECT_EQ(Describe(), "Began 270,600");
  sdl.HandleEvent(MouseMotion(50, 1920, true));  // in the left bar, at the bottom edge
  driver.RunFrame();
  // (50 - 100) / 2 = -25: a position in the bars is passed on as it is, not clamped to the screen.
  EXPECT_EQ(Describe(), "Moved -25,0");
  // Ends the mouse touch, since a finger arriving during it would be ignored.
  sdl.HandleEvent(MouseButton(false, 50, 1920));
  driver.RunFrame();

  SDL_Event finger{};
  finger.tfinger.type = SDL_FINGERDOWN;
  // 0.5 of 1280 and 0.375 of 1920, so the mapping must know the window's size as well as scale and
  // offset.
  finger.tfinger.x = 0.5f;  // normalised: window (640, 720)
  finger.tfinger.y = 0.375f;
  sdl.HandleEvent(finger);
  driver.RunFrame();
  EXPECT_EQ(Describe(), "Began 270,600");

  sdl.SetScreenMapping(ScreenMapping{1280, 1920, {}, 0});  // refused: scale 0
  // A refused mapping leaves the earlier one in force.
  EXPECT_FLOAT_EQ(sdl.screenMapping().scale, 2);
}

// A plain TEST without the engine fixture, so no driver is created here. The queries must still
// answer, with finger id -1 standing for no touch and the pointer at the origin.
TEST(InputFacadeTest, WithoutASystemThereIsNoTouch) {
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3{});
}

}  // namespace
}  // namespace engine
