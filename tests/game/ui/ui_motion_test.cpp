/*
 * Runs the UI motion components on the headless engine and compares scale, position, rotation and
 * alpha with values worked out from each component's settings. Most tests prepare an object, start
 * its motion by activating it or calling a method, advance the fake clock through `driver` and
 * read the object back. Some set the time scale to 0 or deactivate the object midway, which pins
 * down the clock a motion follows and the state it leaves when stopped. The fixture's animation
 * builder and its tests share a canvas group pointer and two event counters, so setup, activation
 * and clock steps must keep their order.
 */
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/button_scale_handler.h"
#include "game/ui/confetti.h"
#include "game/ui/fading_text.h"
#include "game/ui/rotate.h"
#include "game/ui/star.h"
#include "game/ui/ui_animation.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Googletest builds a new fixture for each test, so the counters start at 0 and `group` at null; a
// test has to call MakeTwoEntryAnimation before it reads `group`.
class UiMotionTest : public test::EngineTest {
 protected:
  /// Made inactive, so that components can be set up before they first run.
  GameObject* MakeInactive(const std::string& name, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetActive(false);
    return object;
  }

  /// Scale 0 -> 1, then the canvas group's alpha 0 -> 1; 1 s each, linear, 0.2 s pause after
  /// each, 0.5 s delay: the sequence spans 0.5 + 2.4 s.
  UIAnimation* MakeTwoEntryAnimation(GameObject* object) {
    // The fade entry names no target: it acts on the canvas group of the same object, which is
    // kept here so that the tests can read its alpha.
    group = object->AddComponent<engine::CanvasGroup>();
    auto* animation = object->AddComponent<UIAnimation>();
    animation->Delay = 0.5f;
    AnimatedProperties scale;
    scale.AnimationType = AnimationType::Scale;
    scale.EaseType = engine::Ease::Linear;
    scale.LoopDelay = 0.2f;
    // Only the end values are set; the tests rely on the default start values of both entries
    // being 0.
    scale.scaleEnd = Vector3::One();
    AnimatedProperties fade;
    fade.AnimationType = AnimationType::Fade;
    fade.EaseType = engine::Ease::Linear;
    fade.LoopDelay = 0.2f;
    fade.fadeEnd = 1;
    // The order in this list is the order of play: the scale runs from 0.5 to 1.5 s and the fade
    // from 1.7 to 2.7 s, counted from activation.
    animation->Animations = {scale, fade};
    // The listeners have to be added before activation, because OnStart has already fired when
    // SetActive(true) returns.
    animation->OnStart.Add([this] { ++starts; });
    animation->OnComplete.Add([this] { ++completions; });
    return animation;
  }

  engine::CanvasGroup* group = nullptr;
  int starts = 0;
  int completions = 0;
};

TEST_F(UiMotionTest, EntriesPlayInTurnWithPausesWhileCompletionFollowsDelayPlusOneDuration) {
  GameObject* element = MakeInactive("Panel");
  MakeTwoEntryAnimation(element);
  element->SetActive(true);
  EXPECT_EQ(starts, 1);
  // Both entries take their start values on activation, even the fade, whose own turn comes only
  // 1.7 s later; otherwise the panel would show its old look during the delay.
  EXPECT_EQ(element->transform().localScale(), Vector3{}) << "start values set at once";
  EXPECT_EQ(group->alpha, 0);

  driver.RunSeconds(1.0);
  // 1.0 s on the clock less the 0.5 s delay leaves half of the 1 s linear scale, hence 0.5.
  EXPECT_NEAR(element->transform().localScale().x, 0.5f, 0.02f) << "after the 0.5 s delay";
  driver.RunSeconds(0.6);
  // The clock is at 1.6 s: past 0.5 + 1 = 1.5 s, where completion fires, but short of 1.7 s, where
  // the fade begins.
  EXPECT_EQ(completions, 1) << "at delay + one duration, not at the end of the sequence";
  EXPECT_EQ(element->transform().localScale(), Vector3::One());
  EXPECT_EQ(group->alpha, 0) << "still in the pause after the first entry";
  driver.RunSeconds(0.6);
  // At 2.2 s the fade has run for 2.2 - 1.7 = 0.5 s, half of its duration.
  EXPECT_NEAR(group->alpha, 0.5f, 0.02f) << "the second entry starts 1.2 s after the first";
  driver.RunSeconds(1.0);
  // At 3.2 s the whole 2.9 s sequence is over, and its end has not raised a second completion.
  EXPECT_EQ(group->alpha, 1);
  EXPECT_EQ(completions, 1);
}

// The tweens run on real time and the completion wait on game time, so with a time scale of 0 the
// popup reaches its end values while OnComplete stays pending.
TEST_F(UiMotionTest, AnimationPlaysWhileGameIsPausedButCompletionWaitsForGameTime) {
  GameObject* element = MakeInactive("Popup");
  MakeTwoEntryAnimation(element);
  engine::Time::SetTimeScale(0);
  element->SetActive(true);
  // 3.0 s is just longer than the 2.9 s sequence, so both entries are finished although no game
  // time has passed.
  driver.RunSeconds(3.0);
  EXPECT_EQ(element->transform().localScale(), Vector3::One());
  EXPECT_EQ(group->alpha, 1);
  EXPECT_EQ(completions, 0);

  engine::Time::SetTimeScale(1);
  // The completion wait still has its full 1.5 s to go: 1.4 s of game time falls short of it, and
  // the next 0.2 s crosses it.
  driver.RunSeconds(1.4);
  EXPECT_EQ(completions, 0);
  driver.RunSeconds(0.2);
  EXPECT_EQ(completions, 1);
}

TEST_F(UiMotionTest, ReactivatingRestartsFromStartValuesAndStoppingDropsTheCompletion) {
  GameObject* element = MakeInactive("Banner");
  auto* rect = element->AddComponent<engine::RectTransform>();
  auto* animation = element->AddComponent<UIAnimation>();
  AnimatedProperties slide;
  slide.AnimationType = AnimationType::Position;
  slide.EaseType = engine::Ease::Linear;
  // Only x moves; y stays at 5, so the exact comparisons below also show that the tween leaves the
  // other axis at its given value.
  slide.positionStart = {0, 5, 0};
  slide.positionEnd = {100, 5, 0};
  animation->Animations = {slide};
  animation->OnStart.Add([this] { ++starts; });
  animation->OnComplete.Add([this] { ++completions; });

  element->SetActive(true);
  driver.RunSeconds(0.5);
  // Kept as the exact value, so that the check after the deactivation notices even one more step
  // of the tween.
  const float halfway = rect->anchoredPosition().x;
  EXPECT_NEAR(halfway, 50, 2);
  element->SetActive(false);
  driver.RunSeconds(1.0);
  EXPECT_EQ(rect->anchoredPosition().x, halfway) << "the sequence was killed";
  EXPECT_EQ(completions, 0) << "the completion wait was stopped";

  element->SetActive(true);
  EXPECT_EQ(starts, 2);
  // The start position is applied again on activation, so the slide does not go on from the
  // halfway point where it was stopped.
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, 5}));
  // The extra 0.05 s, three frames at 60 a second, carries the clock past the 1 s end, so that the
  // final value can be compared exactly.
  driver.RunSeconds(1.05);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{100, 5}));
  EXPECT_EQ(completions, 1);

  element->SetActive(false);
  element->SetActive(true);
  driver.RunSeconds(0.5);
  // ForceDisable is called while the object stays active, and has to stop both the tween and the
  // completion wait: the run goes on to 1.5 s, past the 1 s duration, yet the count stays at 1.
  animation->ForceDisable();
  const float stopped = rect->anchoredPosition().x;
  driver.RunSeconds(1.0);
  EXPECT_EQ(rect->anchoredPosition().x, stopped);
  EXPECT_EQ(completions, 1);
}

// Each kind sets its start value at once, passes `mid` halfway (linear ease) and ends at `end`;
// the punches swing away from their start by at least `minSwing` and come back to it.
TEST_F(UiMotionTest, EachKindSetsItsStartValueAndTweensToItsEnd) {
  // Marks the punches, whose halfway value is not checked. NaN equals nothing, itself included, so
  // the loop below has to test for it with std::isnan.
  constexpr float kNoMid = std::numeric_limits<float>::quiet_NaN();
  // One row of the table: `setUp` adds the components and fills in the entry before activation,
  // and `probe` reads the single number that is compared with `start`, `mid` and `end`. A
  // `minSwing` of 0 makes the swing check pass for plain tweens.
  struct Case {
    const char* name;
    std::function<void(GameObject&, AnimatedProperties&)> setUp;
    std::function<float(GameObject&)> probe;
    float start, mid, end, minSwing;
  };
  auto scaleX = [](GameObject& o) { return o.transform().localScale().x; };
  auto angleZ = [](GameObject& o) { return o.transform().eulerAngles().z; };
  const Case cases[] = {
      {"Scale",
       [](GameObject&, AnimatedProperties& e) {
         // No AnimationType is set here, so this row also relies on Scale being the default kind.
         e.scaleStart = {2, 2, 2};
         e.scaleEnd = {4, 4, 4};
       },
       scaleX, 2, 3, 4, 0},
      {"PositionOfRect",
       [](GameObject& o, AnimatedProperties& e) {
         o.AddComponent<engine::RectTransform>();
         e.AnimationType = AnimationType::Position;
         e.positionStart = {10, 0, 0};
         e.positionEnd = {30, 0, 0};
       },
       [](GameObject& o) { return o.GetComponent<engine::RectTransform>()->anchoredPosition().x; },
       10, 20, 30, 0},
      {"PositionOfPlainObject",
       [](GameObject&, AnimatedProperties& e) {
         e.AnimationType = AnimationType::Position;
         e.positionStart = {10, 0, 0};
         e.positionEnd = {30, 0, 0};
       },
       [](GameObject& o) { return o.transform().localPosition().x; }, 10, 20, 30, 0},
      {"FadeOfImage",
       [](GameObject& o, AnimatedProperties& e) {
         o.AddComponent<engine::Image>();
         e.AnimationType = AnimationType::Fade;
         e.fadeStart = 0.2f;
         e.fadeEnd = 0.8f;
       },
       [](GameObject& o) { return o.GetComponent<engine::Image>()->color.a; }, 0.2f, 0.5f, 0.8f, 0},
      // Image and group fade together: the probe adds both alphas.
      {"FadeOfGroupBesideImage",
       [](GameObject& o, AnimatedProperties& e) {
         o.AddComponent<engine::Image>();
         o.AddComponent<engine::CanvasGroup>();
         e.AnimationType = AnimationType::Fade;
         e.fadeStart = 0.2f;
         e.fadeEnd = 0.8f;
       },
       [](GameObject& o) {
         return o.GetComponent<engine::Image>()->color.a +
                o.GetComponent<engine::CanvasGroup>()->alpha;
       },
       0.4f, 1.0f, 1.6f, 0},
      {"RotateAllTheWay",
       [](GameObject&, AnimatedProperties& e) {
         e.AnimationType = AnimationType::Rotate;
         // The long way round passes 270 / 2 = 135 degrees at half time; the next row has the same
         // end angle but another path.
         e.endRotation = {0, 0, 270};
       },
       angleZ, 0, 135, 270, 0},
      {"RotateShortest",
       [](GameObject&, AnimatedProperties& e) {
         e.AnimationType = AnimationType::Rotate;
         e.endRotation = {0, 0, 270};
         // The shortest way from 0 to 270 is 90 degrees backwards, so halfway is -45, which reads
         // as 315.
         e.useShortestRotation = true;
       },
       angleZ, 0, 315, 270, 0},
      {"PunchScale",
       [](GameObject&, AnimatedProperties& e) {
         e.AnimationType = AnimationType::PunchScale;
         e.punchScaleStart = Vector3::One();
         e.punchScaleEnd = {0.5f, 0.5f, 0.5f};
       },
       scaleX, 1, kNoMid, 1, 0.1f},
      {"PunchRotation",
       [](GameObject&, AnimatedProperties& e) {
         e.AnimationType = AnimationType::PunchRotation;
         e.punchRotationStart = {0, 0, 10};
         e.punchRotationEnd = {0, 0, 30};
       },
       angleZ, 10, kNoMid, 10, 5},
      {"PunchPositionOfRect",
       [](GameObject& o, AnimatedProperties& e) {
         // The rect is placed at 50 while the punch is to start from 10, so the check of the start
         // value fails if the animation keeps the position it finds. The forced canvas update lays
         // the rect out at 50 first.
         o.AddComponent<engine::RectTransform>()->SetAnchoredPosition({50, 0});
         engine::Canvas::ForceUpdateCanvases();
         e.AnimationType = AnimationType::PunchPosition;
         e.punchPositionStart = {10, 0, 0};
         e.punchPositionEnd = {20, 0, 0};
       },
       [](GameObject& o) { return o.GetComponent<engine::RectTransform>()->anchoredPosition().x; },
       10, kNoMid, 10, 5},
  };

  // All elements hang under one canvas, so that the layout passes forced below reach their rects.
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* element = MakeInactive(c.name, canvas);
    AnimatedProperties entry;
    entry.EaseType = engine::Ease::Linear;
    c.setUp(*element, entry);
    // The animation is added after `setUp`, when the rect, image or group it drives is already in
    // place, and before the activation that starts it.
    element->AddComponent<UIAnimation>()->Animations = {entry};
    element->SetActive(true);
    EXPECT_NEAR(c.probe(*element), c.start, 1e-3f);

    // Holds the largest distance from the start value seen so far. The punches end where they
    // began, so the end value alone could not show that they moved.
    float swing = 0;
    // At 60 frames a second, frame 30 is the halfway point of the 1 s tween, and 70 frames leave
    // ten to spare after its end.
    for (int frame = 1; frame <= 70; ++frame) {
      driver.RunFrame();
      // The layout pass of drawing, after the tweens: a punched transform becomes the anchored
      // position again.
      engine::Canvas::ForceUpdateCanvases();
      swing = std::max(swing, std::fabs(c.probe(*element) - c.start));
      if (frame == 30 && !std::isnan(c.mid)) {
        EXPECT_NEAR(c.probe(*element), c.mid, 0.02f);
      }
    }
    EXPECT_NEAR(c.probe(*element), c.end, 1e-3f);
    EXPECT_GE(swing, c.minSwing);
    element->SetActive(false);
  }
}

// The text fades from half its authored alpha to the full value while moving by `changeAmount`:
// here alpha goes from 0.5 to 1 and y from 20 to 20 + 40 = 60.
TEST_F(UiMotionTest, FadingTextStoppedHalfwayJumpsBackToItsStartPositionAndColour) {
  GameObject* label = MakeInactive("Reward");
  auto* rect = label->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({10, 20});
  auto* text = label->AddComponent<engine::Text>();
  text->color = {1, 0.5f, 0, 1};
  auto* fading = label->AddComponent<FadingText>();
  fading->changeAmount = {0, 40};

  label->SetActive(true);
  EXPECT_TRUE(fading->isAnimationRunning);
  EXPECT_EQ(text->color, (engine::Color{1, 0.5f, 0, 0.5f}));
  driver.RunSeconds(0.5);
  // Halfway, y is 20 + 40 / 2 = 40 and alpha 0.5 + 0.5 / 2 = 0.75.
  EXPECT_NEAR(rect->anchoredPosition().y, 40, 1.5f);
  EXPECT_NEAR(text->color.a, 0.75f, 0.02f);

  label->SetActive(false);
  EXPECT_FALSE(fading->isAnimationRunning);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{10, 20}));
  EXPECT_EQ(text->color, (engine::Color{1, 0.5f, 0, 0.5f}));

  label->SetActive(true);
  driver.RunSeconds(1.1);
  // The target is still y = 60: the second run starts from the restored 20, so repeated or
  // interrupted runs do not add up their offsets.
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{10, 60})) << "exactly the target at the end";
  EXPECT_EQ(text->color, (engine::Color{1, 0.5f, 0, 1}));
}

TEST_F(UiMotionTest, StarPopsOnceUntilReset) {
  GameObject* object = GameObject::Create("Star");
  auto* star = object->AddComponent<Star>();
  engine::Transform& t = object->transform();
  // Runs 120 frames, 2 s, and returns the largest x scale seen after any of them; the settled
  // scale can be read from `t` afterwards.
  auto popPeak = [&] {
    float peak = 0;
    for (int frame = 0; frame < 120; ++frame) {
      driver.RunFrame();
      peak = std::max(peak, t.localScale().x);
    }
    return peak;
  };

  star->StarAnim();
  star->StarAnim();
  EXPECT_GT(popPeak(), 1.28f);
  EXPECT_EQ(t.localScale(), Vector3::One()) << "settles exactly at 1";
  star->StarAnim();
  // A peak of exactly 1 means that no frame went above the resting scale, so the call had no
  // visible effect.
  EXPECT_EQ(popPeak(), 1) << "no second pop without Reset";
  star->Reset();
  star->StarAnim();
  EXPECT_GT(popPeak(), 1.28f);
}

// The scale takes 1 s to go from InitialScale to EndScale and 1 s to come back.
TEST_F(UiMotionTest, ButtonBreathesAndRestoresItsScaleWhenDeactivated) {
  GameObject* button = MakeInactive("Play");
  auto* handler = button->AddComponent<ButtonScaleHandler>();
  handler->InitialScale = Vector3::One();
  handler->EndScale = {1.2f, 1.2f, 1};
  button->SetActive(true);
  driver.RunSeconds(1.5);
  // After 1.5 s the button is halfway back from 1.2 to 1, near 1.1; the two bounds leave 0.05 on
  // either side.
  EXPECT_GT(button->transform().localScale().x, 1.05f) << "on its way back";
  EXPECT_LT(button->transform().localScale().x, 1.15f);
  button->SetActive(false);
  EXPECT_EQ(button->transform().localScale(), Vector3::One());
  driver.RunSeconds(0.5);
  EXPECT_EQ(button->transform().localScale(), Vector3::One()) << "its tween was stopped";

  // Enabled while paused it breathes on real time.
  engine::Time::SetTimeScale(0);
  button->SetActive(true);
  driver.RunSeconds(1.0);
  EXPECT_NEAR(button->transform().localScale().x, 1.2f, 1e-3f);
}

TEST_F(UiMotionTest, SpinnerTurns100DegreesPerSecondOfGameTime) {
  GameObject* spinner = GameObject::Create("Spinner");
  spinner->transform().SetEulerAngles({0, 20, 0});
  spinner->AddComponent<Rotate>();
  engine::Time::SetTimeScale(0.5f);
  driver.RunSeconds(1.0);
  // 100 degrees a second at half speed for 1 s adds 50 to the initial 20.
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 70, 1);
  engine::Time::SetTimeScale(0);
  driver.RunSeconds(1.0);
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 70, 1);
}

TEST_F(UiMotionTest, ConfettiBurstsUpFallsAndHidesOnRealTimeEveryTimeItShows) {
  GameObject* holder = MakeInactive("Confetti");
  holder->AddComponent<engine::RectTransform>();
  std::vector<engine::RectTransform*> pieces;
  for (int i = 0; i < 12; ++i) {
    GameObject* piece = GameObject::Create("Piece", holder);
    pieces.push_back(piece->AddComponent<engine::RectTransform>());
    piece->AddComponent<engine::Image>()->color = engine::Color::Rgba8(255, 0, 0);
  }
  auto* confetti = holder->AddComponent<Confetti>();
  engine::Time::SetTimeScale(0);  // it plays over a paused game
  // A copy of the generator's state, taken before the first burst and compared with the state
  // after the last one.
  const engine::Random shared = engine::EngineContext::Current().random();

  // The second round shows that pieces hidden at the end of one burst come back when the holder is
  // activated again.
  for (int burst = 0; burst < 2; ++burst) {
    SCOPED_TRACE(burst);
    holder->SetActive(true);
    EXPECT_TRUE(confetti->IsPlaying());
    driver.RunSeconds(0.3);
    // Keeps the lowest height at 0.3 s. Later every piece has to be below it, and so below its own
    // earlier height too.
    float lowest = std::numeric_limits<float>::max();
    for (const auto* piece : pieces) {
      EXPECT_GT(piece->anchoredPosition().y, 20) << "shot upwards";
      lowest = std::min(lowest, piece->anchoredPosition().y);
    }
    // Brings the burst to minLife - 0.1 s, just before even the shortest-lived piece may vanish.
    driver.RunSeconds(confetti->minLife - 0.4f);
    for (const auto* piece : pieces) {
      EXPECT_LT(piece->anchoredPosition().y, lowest) << "then falling";
    }
    // Brings the total to 0.3 + (minLife - 0.4) + (maxLife - minLife + 0.2) = maxLife + 0.1 s,
    // when the longest-lived piece is gone too.
    driver.RunSeconds(confetti->maxLife - confetti->minLife + 0.2f);
    EXPECT_FALSE(confetti->IsPlaying());
    for (const auto* piece : pieces) EXPECT_FALSE(piece->gameObject()->activeSelf());
    holder->SetActive(false);
  }
  EXPECT_EQ(pieces[0]->GetComponent<engine::Image>()->color.r, 1) << "its authored colour";
  // Equal generator states give equal draws, so one draw from each copy is compared; drawing from
  // copies leaves the engine's own generator alone.
  engine::Random after = engine::EngineContext::Current().random();
  EXPECT_EQ(engine::Random(shared).Range(0, 1 << 30), after.Range(0, 1 << 30))
      << "the game's shared random numbers are untouched";
}

}  // namespace
}  // namespace game
