/*
 * Runs the red line's three-second countdown, the check that the board has settled and the level
 * timer frame by frame, and checks their state at chosen moments. For the red line, parts enter
 * and leave by direct calls or through physics, and a listener records the screens requested when
 * the countdown ends. The settling tests give one piece a velocity and watch the checker's static
 * answer change. Most waits stop slightly before or after a deadline, so that both sides of it are
 * checked.
 */
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/world_text.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/explodable_multi_object_handler.h"
#include "game/pieces/new_event_manager.h"
#include "game/pieces/physics_related_object_handler.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/level_timer.h"
#include "game/play/limit_line.h"
#include "game/play/physics_stagnant_checker.h"
#include "game/play/ui_controller.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/sound_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;

/// The red line with its countdown display, and the neighbours it reports to.
class RedLineTest : public test::EngineTest {
 protected:
  // The panels start inactive and each screen request is recorded in order, so a test can check
  // both that a fail was requested and that none was.
  void SetUp() override {
    GameObject* managers = GameObject::Create("Managers");
    screens = managers->AddComponent<ScreenManager>();
    for (engine::Optional<GameObject>* panel :
         {&screens->failRedlinePanel, &screens->failMovePanel, &screens->failRedLineMovePanel}) {
      *panel = GameObject::Create("Offer");
      (*panel)->SetActive(false);
    }
    // The listener captures the fixture and appends to its list, which BackToGame clears between
    // rounds.
    screens->onScreenRequested.Add([this](ScreenType s) { shown.push_back(s); });
    canvas = managers->AddComponent<CanvasController>();
    ui = managers->AddComponent<UIController>();
    ui->movesCount = 5;

    GameObject* line = GameObject::Create("RedLine");
    // The line takes the slider's width as its full width when it wakes, so the slider and its
    // scale have to be in place before the line is activated.
    line->SetActive(false);  // authored first, then awoken
    limitLine = line->AddComponent<LimitLine>();
    GameObject* display = GameObject::Create("Countdown", line);
    limitLine->_countdownObject = &display->transform();
    limitLine->_secondText = display->AddComponent<engine::WorldText>();
    GameObject* slider = GameObject::Create("Slider", display);
    slider->transform().SetLocalScale({2, 0.5f, 1});
    limitLine->_slider = &slider->transform();
    display->SetActive(false);
    line->SetActive(true);
  }

  // A part counts against the line only after its first drop has ended, so the default is a part
  // that starts the countdown on entering.
  PhysicsRelatedObjectHandler* Part(bool settled = true) {
    auto* part = GameObject::Create("Part")->AddComponent<PhysicsRelatedObjectHandler>();
    part->IsInitalDrop = !settled;
    return part;
  }

  /// Runs until `seconds` of real time have passed since the call, collecting the countdown texts.
  void Watch(double seconds) {
    // Unscaled time is used because a fail offer stops game time, and a wait measured in game time
    // would then never end. The small tolerance keeps rounding in the summed frame times from
    // adding a frame.
    const double end = engine::Time::UnscaledTime() + seconds;
    while (engine::Time::UnscaledTime() < end - 1e-6) {
      driver.RunFrame();
      // A text is stored only when it differs from the last one, so each second appears once. The
      // reset to 00:03 at the end is not stored, because the countdown is no longer active by
      // then.
      if (limitLine->IsCountdownActive() &&
          (texts.empty() || texts.back() != limitLine->_secondText->text)) {
        texts.push_back(limitLine->_secondText->text);
      }
    }
  }

  /// Back in gameplay after a fail offer (which stops game time).
  void BackToGame() {
    // The logs are emptied as well, so the next round's expectations start from nothing.
    shown.clear();
    texts.clear();
    screens->lastScreen = ScreenType::GAME;
    engine::Time::SetTimeScale(1);
  }

  // Checks that every way of ending a countdown restores the full state: no counted parts, 3
  // seconds, the full slider width and the display's normal scale.
  void ExpectIdle() {
    EXPECT_FALSE(limitLine->IsCountdownActive());
    EXPECT_TRUE(limitLine->_overLimitExplodables.empty());
    EXPECT_EQ(limitLine->_currentCountdown, 3);
    EXPECT_EQ(limitLine->_secondText->text, "00:03");
    EXPECT_FLOAT_EQ(limitLine->_slider->localScale().x, 2);
    EXPECT_EQ(limitLine->_countdownObject->localScale(), engine::Vector3::One());
  }

  ScreenManager* screens = nullptr;
  CanvasController* canvas = nullptr;
  UIController* ui = nullptr;
  LimitLine* limitLine = nullptr;
  std::vector<ScreenType> shown;
  std::vector<std::string> texts;
};

// The part still learns which line it touches, although it is not counted. Four seconds is longer
// than a full countdown, so a wrongly started one would show up as a fail.
TEST_F(RedLineTest, APartInItsFirstDropIsNotCounted) {
  EXPECT_FLOAT_EQ(limitLine->_sliderFirstXScale, 2);
  PhysicsRelatedObjectHandler* falling = Part(false);
  limitLine->OnEnter(*falling);
  EXPECT_EQ(falling->TriggeredRedLine(), limitLine);
  Watch(4);
  EXPECT_TRUE(limitLine->_overLimitExplodables.empty());
  EXPECT_FALSE(limitLine->IsCountdownActive());
  EXPECT_TRUE(shown.empty());

  limitLine->OnExit(*falling);
  EXPECT_EQ(falling->TriggeredRedLine(), nullptr);
}

TEST_F(RedLineTest, CountdownEndsInTheFailThatMatchesTheMoves) {
  // No moves left matters only when the level limits moves: 0 with a limit gives the combined
  // fail, 0 without one gives the plain red-line fail.
  const struct Case {
    int moves;
    bool limit;
    bool won;
    std::vector<ScreenType> shown;
  } cases[] = {
      {5, true, false, {ScreenType::FAIL_REDLINE}},
      {0, true, false, {ScreenType::FAIL_REDLINE_MOVE}},
      {0, false, false, {ScreenType::FAIL_REDLINE}},
      {5, true, true, {}},  // a countdown ending after the win changes no screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moves << " " << c.limit << " " << c.won);
    // All three values are set in each round, so no case inherits the one before.
    ui->movesCount = c.moves;
    ui->hasMoveCount = c.limit;
    ui->isLevelCompleted = c.won;
    PhysicsRelatedObjectHandler* part = Part();
    limitLine->OnEnter(*part);  // the first drop ended inside the area
    ASSERT_TRUE(limitLine->IsCountdownActive());
    EXPECT_EQ(limitLine->_secondText->text, "00:03");

    Watch(1.5);
    // Halfway through the 3 seconds the slider has shrunk from 2 to about 1. The window of 0.1 on
    // either side allows for frame steps.
    EXPECT_LT(limitLine->_slider->localScale().x, 1.1f);
    EXPECT_GT(limitLine->_slider->localScale().x, 0.9f);
    // These waits add up to 2.95 s and then 3.05 s, so the fail has to fall between them.
    Watch(1.45);
    EXPECT_TRUE(shown.empty()) << "not before 3 s";
    Watch(0.1);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(texts, (std::vector<std::string>{"00:03", "00:02", "00:01"}));
    ExpectIdle();
    BackToGame();
  }
}

// Each way of removing the part has to empty the counted parts, end the countdown and stop the
// slider's shrinking. Otherwise an old countdown could still fail the level or spoil the next one.
TEST_F(RedLineTest, LeavingOrClearingTheLastPartStopsAndResets) {
  const struct Case {
    const char* name;
    void (*remove)(LimitLine&, PhysicsRelatedObjectHandler&);
  } cases[] = {
      {"leaves", [](LimitLine& line, PhysicsRelatedObjectHandler& p) { line.OnExit(p); }},
      {"cleared",
       [](LimitLine&, PhysicsRelatedObjectHandler& p) {
         NewEventManager::OnObjectExecutedOnHalfExplodeOrFinish().Raise(p);
       }},
      {"stopped", [](LimitLine& line, PhysicsRelatedObjectHandler&) { line.StopCountdown(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsRelatedObjectHandler* part = Part();
    limitLine->OnEnter(*part);
    // After 2.1 s the count has gone from 3 to 2 to 1, so the removal comes in the last second,
    // with the display visibly changed.
    Watch(2.1);
    EXPECT_EQ(limitLine->_secondText->text, "00:01");
    c.remove(*limitLine, *part);
    ExpectIdle();
    // This goes well past the moment when the stopped countdown would have ended.
    Watch(3);
    EXPECT_TRUE(shown.empty());
    EXPECT_FLOAT_EQ(limitLine->_slider->localScale().x, 2) << "the old shrink was stopped";

    // Counted again, the countdown starts from 3 seconds.
    limitLine->OnEnter(*part);
    // Had the earlier 2.1 s been kept, the fail would come after 0.9 s instead of between 2.9 and
    // 3.1 s.
    Watch(2.9);
    EXPECT_TRUE(shown.empty());
    Watch(0.2);
    EXPECT_EQ(shown, std::vector<ScreenType>{ScreenType::FAIL_REDLINE});
    BackToGame();
  }
}

// The counted parts work like a list with duplicates: after two entries of the second part, one
// exit still leaves one entry, which keeps the countdown alive.
TEST_F(RedLineTest, CountdownRunsWhileAnyCountedPartStays) {
  PhysicsRelatedObjectHandler* first = Part();
  PhysicsRelatedObjectHandler* second = Part();
  limitLine->OnEnter(*first);
  Watch(1.2);
  limitLine->OnEnter(*second);  // does not restart the running countdown
  limitLine->OnEnter(*second);  // counted twice: it has to leave twice
  limitLine->OnExit(*first);
  limitLine->OnExit(*second);
  EXPECT_TRUE(limitLine->IsCountdownActive());
  // 1.2 s and 1.9 s make 3.1 s since the first entry. A restart at the second entry would have
  // moved the end to 4.2 s.
  Watch(1.9);
  EXPECT_EQ(shown, std::vector<ScreenType>{ScreenType::FAIL_REDLINE});
  BackToGame();

  // A counted part destroyed on the way is dropped at the next removal.
  limitLine->OnEnter(*first);
  limitLine->OnEnter(*second);
  GameObject::Destroy(first->gameObject());
  driver.RunFrame();
  // The first part never leaves by a call, so the line can be idle here only if its dead entry
  // went along with the second part's.
  limitLine->OnExit(*second);
  ExpectIdle();
}

// The first tick comes at once on entry, the next two after 1 and 2 seconds, and the fail sound
// takes the place of a tick at zero.
TEST_F(RedLineTest, EachSecondShownTicksAndTheEndSoundsTheFail) {
  test::SoundLog played;
  PhysicsRelatedObjectHandler* part = Part();
  limitLine->OnEnter(*part);
  limitLine->OnEnter(*Part());  // a running countdown does not tick again
  EXPECT_EQ(played.Clips(), std::vector<std::string>{"countdown_tick"});  // 3
  Watch(1.05);
  EXPECT_EQ(played.Count("countdown_tick"), 2);  // 2
  Watch(1.0);
  EXPECT_EQ(played.Count("countdown_tick"), 3);  // 1
  Watch(1.0);                                    // 0: the red-line offer opens
  EXPECT_EQ(played.Clips(), (std::vector<std::string>{"countdown_tick", "countdown_tick",
                                                      "countdown_tick", "fail"}));
  BackToGame();

  // A countdown stopped on the way ticks no more and fails nothing; with sound off it is silent.
  played.Clear();
  limitLine->OnEnter(*part);
  // The ticks for 3 and 2 have sounded by 1.5 s, and the exit comes before the third.
  Watch(1.5);
  limitLine->OnExit(*part);
  Watch(2);
  EXPECT_EQ(played.Clips(), (std::vector<std::string>{"countdown_tick", "countdown_tick"}));
  played.Clear();
  // Turning the sound off silences the ticks and the fail, but the countdown still runs and still
  // requests the fail screen.
  engine::PlayerPrefs::SetInt("Sound", 0);
  limitLine->OnEnter(*part);
  Watch(3.1);
  EXPECT_EQ(shown, std::vector<ScreenType>{ScreenType::FAIL_REDLINE});
  EXPECT_TRUE(played.Clips().empty());
}

// The collider sits on a child while the body and the handler are on the parent, so the line has
// to look upwards from the collider it touches to find the part.
TEST_F(RedLineTest, TriggerAreaFindsThePartAboveTheCollider) {
  GameObject* area = limitLine->gameObject();
  area->transform().SetPosition({0, 5, 0});
  auto* box = area->AddComponent<engine::BoxCollider2D>();
  // Centred on y = 5 with height 1, the area spans 4.5 to 5.5, well clear of the piece's circle of
  // radius 0.3 at y = 0.
  box->SetSize({10, 1});
  box->SetIsTrigger(true);

  GameObject* piece = GameObject::Create("Layer");
  piece->transform().SetPosition({0, 0, 0});
  auto* body = piece->AddComponent<engine::Rigidbody2D>();
  // Without gravity the piece stays where the test puts it, so it enters and leaves only through
  // the position changes below.
  body->SetGravityScale(0);
  auto* part = piece->AddComponent<PhysicsRelatedObjectHandler>();
  part->IsInitalDrop = false;
  GameObject* shape = GameObject::Create("Collider", piece);
  shape->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
  // Contacts are found by physics steps, so frames have to run after each placement before the
  // part is checked.
  driver.RunFrames(3);
  ASSERT_EQ(part->TriggeredRedLine(), nullptr);

  body->SetPosition({0, 5});
  driver.RunFrames(3);
  EXPECT_EQ(part->TriggeredRedLine(), limitLine);
  EXPECT_TRUE(limitLine->IsCountdownActive());

  body->SetPosition({0, 0});
  driver.RunFrames(3);
  EXPECT_EQ(part->TriggeredRedLine(), nullptr);
  ExpectIdle();
}

/// The settling check over a board of one piece whose single layer moves as the test says.
class SettlingTest : public test::EngineTest {
 protected:
  // No gravity and no drag means that a velocity set by a test lasts, so the checker sees exactly
  // the motion the test chose.
  void SetUp() override {
    GameObject* managers = GameObject::Create("Managers");
    canvas = managers->AddComponent<CanvasController>();
    ui = managers->AddComponent<UIController>();
    slots = managers->AddComponent<CircleSlotManager>();

    GameObject* piece = GameObject::Create("Piece");
    auto* root = piece->AddComponent<ExplodableMultiObjectHandler>();
    GameObject* layerObject = GameObject::Create("Layer", piece);
    body = layerObject->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetDrag(0);
    layerObject->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* layer = layerObject->AddComponent<CircleObjectHandler>();
    // The layer is entered in both of the piece's handler lists, because it is an ordinary layer
    // and not an inside object.
    root->AddObjectHandler(layer);
    root->AddObjectHandlerWithoutInside(layer);
    layer->Init();
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    slots->activeExplodableMultiObjectHandlers = {root};
  }
  // The checker is static and outlives the fixture, so it is stopped before the board it watches
  // goes away.
  void TearDown() override { PhysicsStagnantChecker::StopChecker(); }

  CanvasController* canvas = nullptr;
  UIController* ui = nullptr;
  CircleSlotManager* slots = nullptr;
  engine::Rigidbody2D* body = nullptr;
};

TEST_F(SettlingTest, ABoardAtRestSettlesAfterTheShortWaits) {
  PhysicsStagnantChecker::StartChecker();
  EXPECT_FALSE(PhysicsStagnantChecker::IsPhysicsSimStagnant);
  // The direct question about movement is answered at once, while the settled flag needs the waits
  // to pass first.
  EXPECT_TRUE(PhysicsStagnantChecker::IsEveryExplodableStopped());
  // The two waits end at 0.3 s, between the checks at 0.25 s and 0.45 s.
  driver.RunSeconds(0.25);
  EXPECT_FALSE(PhysicsStagnantChecker::IsPhysicsSimStagnant) << "0.2 s and 0.1 s of waits";
  driver.RunSeconds(0.2);
  EXPECT_TRUE(PhysicsStagnantChecker::IsPhysicsSimStagnant);

  // Stopping keeps the answer; a new start asks again.
  PhysicsStagnantChecker::StopChecker();
  EXPECT_TRUE(PhysicsStagnantChecker::IsPhysicsSimStagnant);
  body->SetVelocity({3, 0});
  PhysicsStagnantChecker::StartChecker();
  EXPECT_FALSE(PhysicsStagnantChecker::IsPhysicsSimStagnant);
  driver.RunSeconds(1);
  EXPECT_FALSE(PhysicsStagnantChecker::IsPhysicsSimStagnant);
}

// Settling needs two things: the pieces count as stopped and no goal flight is under way. Running
// past 6 seconds lifts only the first condition, so the open flight still holds the answer back.
TEST_F(SettlingTest, APieceStillMovingIsGivenUpOnAfterSixSecondsOnceNoFlightIsUnderWay) {
  body->SetVelocity({0.5f, 0});  // 0.25 > 0.1: moving
  ui->MovingToUICount = 1;
  PhysicsStagnantChecker::StartChecker();
  // 5.9 s and then 6.1 s lie on either side of the 6 second limit.
  driver.RunSeconds(5.9);
  EXPECT_FALSE(PhysicsStagnantChecker::IsEveryExplodableStopped());
  EXPECT_FALSE(PhysicsStagnantChecker::IsPhysicsSimStagnant);
  driver.RunSeconds(0.2);
  EXPECT_TRUE(PhysicsStagnantChecker::IsEveryExplodableStopped());
  driver.RunSeconds(2);
  EXPECT_FALSE(PhysicsStagnantChecker::IsPhysicsSimStagnant) << "a goal flight is under way";

  ui->MovingToUICount = 0;
  driver.RunSeconds(0.5);
  EXPECT_TRUE(PhysicsStagnantChecker::IsPhysicsSimStagnant);
  // A speed still near 0.5 shows that the check gave up waiting and the piece did not simply come
  // to rest.
  EXPECT_GT(body->velocity().x, 0.4f) << "the piece was still moving";
}

using LevelTimerTest = test::EngineTest;

// The timer shows whole seconds: 3.5 s reads 3. The 60 paused seconds add nothing, and the next
// 2.05 s bring the total to 5.55, which reads 5.
TEST_F(LevelTimerTest, CountsGameSecondsButNotWhileTheAppIsPaused) {
  auto* timer = GameObject::Create("Timer")->AddComponent<LevelTimer>();
  EXPECT_EQ(LevelTimer::Instance, timer);
  driver.RunSeconds(3.5);
  EXPECT_EQ(timer->timer, 3);
  driver.clock().Pause();
  driver.RunSeconds(60);
  EXPECT_EQ(timer->timer, 3);
  driver.clock().Resume();
  driver.RunSeconds(2.05);
  EXPECT_EQ(timer->timer, 5);
  timer->StopTimer();
  driver.RunSeconds(3);
  EXPECT_EQ(timer->timer, 5);
}

}  // namespace
}  // namespace game
