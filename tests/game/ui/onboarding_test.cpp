// The drag tutorial of the first level start and the onboarding messages of the gameplay canvas.

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/level_manager.h"
#include "game/play/circle_slot_manager.h"
#include "game/ui/canvas_controller.h"
#include "tests/game/pieces/piece_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using Type = CanvasController::OnboardingType;

/// Gives `canvas` the onboarding's authored objects, all hidden as in the scene, the hand at
/// local x 0.
void AddOnboarding(CanvasController& canvas) {
  canvas.tutorialPanel = GameObject::Create("TutorialPanel");
  canvas.horizontalTutorialPanel = GameObject::Create("Horizontal", canvas.tutorialPanel.get());
  GameObject* hand = GameObject::Create("Hand", canvas.horizontalTutorialPanel.get());
  canvas.handIcon = hand->AddComponent<engine::RectTransform>();
  // The height of 40 is there to be kept: the swipe may move the hand sideways only, and the drag
  // tutorial test checks y on every frame.
  hand->transform().SetLocalPosition({0, 40, 0});
  GameObject* panel = GameObject::Create("OnboardingPanel");
  canvas.onboardingPanel = &panel->transform();
  // The panel starts at scale 0, so reaching 1 shows that the opening animation has run to its
  // end.
  canvas.onboardingPanel->SetLocalScale({0, 0, 0});
  canvas.onboardingText = GameObject::Create("Text", panel)->AddComponent<engine::Text>();
  canvas.tutorialPanel->SetActive(false);
  canvas.horizontalTutorialPanel->SetActive(false);
  panel->SetActive(false);
}

// Local rather than world x, because the turning points minPosX and maxPosX are compared with the
// hand's local position.
float HandX(const CanvasController& canvas) {
  return canvas.handIcon->transform().localPosition().x;
}

// The level start of the piece world with the hub and the gameplay canvas: the drag tutorial
// comes with the first piece while "Tutorial" is not 1, and the player's first drag ends it.
class DragTutorialTest : public pieces_test::PieceTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    // The hub is created before the piece world and the canvas, and the counter is attached at
    // once, so no level start can slip by uncounted.
    hub = GameObject::Create("Events")->AddComponent<EventManager>();
    hub->OnStartLevel.Add([this] { ++levelStarts; });
    PieceTest::SetUp();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    // The tag marks this as the main camera. It stands back at z -10 so that the pieces at z 0 lie
    // in front of it.
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>();
    GameObject* point = GameObject::Create("SpawnPoint");
    point->transform().SetPosition({0, 4, 0});
    slots->SpawnPoint = &point->transform();

    canvas = GameObject::Create("Canvas")->AddComponent<CanvasController>();
    AddOnboarding(*canvas);
    levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
    Level level;
    // One level with a single piece template is enough, as the tutorial needs just one piece to
    // hold and drag.
    level.levelData.LevelPrefabs = {pieces_test::Template(ObjectShape::Circle, 3, 2)};
    levels->levels = {level};
  }

  /// Presses the screen centre and moves the finger to the right for a few frames.
  void Drag() {
    // A frame follows the press, every move and the release, so the game meets them as separate
    // steps. The finger goes from x 270 over 290 and 310 to 330, where it is lifted.
    touches.Press(engine::PointerSource::Script, 0, {270, 800});
    driver.RunFrame();
    for (int i = 1; i <= 3; ++i) {
      touches.Drag(engine::PointerSource::Script, 0, {270.0f + 20 * i, 800});
      driver.RunFrame();
    }
    touches.Release(engine::PointerSource::Script, 0, {330, 800});
    driver.RunFrame();
  }

  engine::InputSystem& touches = driver.input();
  EventManager* hub = nullptr;
  CanvasController* canvas = nullptr;
  LevelManager* levels = nullptr;
  int levelStarts = 0;
};

TEST_P(DragTutorialTest, RunsUntilTheFirstDragThenRecordsItselfAndStartsTheLevelOnce) {
  const bool done = GetParam();
  // The record has to exist before the level is generated, because it decides whether the tutorial
  // comes with the first piece.
  if (done) PlayerPrefs::SetInt("Tutorial", 1);
  levels->GenerateLevel(levels->GetLevels()[0], 0);
  ui->movesCount = 10;     // a level without goals plans no moves
  driver.RunSeconds(2.6);  // the first piece 2 s after the start, held once grown in
  // The drag below needs a piece in hand; without one it would do nothing, and the later checks
  // would fail for the wrong reason.
  ASSERT_NE(slots->GetCurrentObjectHandler(), nullptr);
  GameObject* panel = canvas->onboardingPanel->gameObject();
  // With the tutorial already done, nothing may appear even after a further wait, and a drag must
  // not record the first message as seen.
  if (done) {
    driver.RunSeconds(2);
    EXPECT_FALSE(canvas->tutorialPanel->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(HandX(*canvas), 0) << "no swiping hand";
    Drag();
    EXPECT_FALSE(PlayerPrefs::HasKey("TUTORIAL0"));
    return;
  }

  EXPECT_TRUE(canvas->horizontalTutorialPanel->activeInHierarchy());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(canvas->onboardingText->text, "Match 2 same colored circles to collect them");
  EXPECT_EQ(canvas->onboardingPanel->localScale().x, 1) << "scaled up along its curve";
  // The hand swipes from its start to the right turning point and back to the left one.
  float right = -1000, leftAfterRight = 1000;
  // right holds the largest x so far, and the smallest x is tracked only once right has reached
  // maxPosX. leftAfterRight can thus equal minPosX only if the hand turned at the right and came
  // all the way back.
  for (int frame = 0; frame < 180; ++frame) {
    driver.RunFrame();
    const float x = HandX(*canvas);
    EXPECT_GE(x, canvas->minPosX);
    EXPECT_LE(x, canvas->maxPosX);
    EXPECT_EQ(canvas->handIcon->transform().localPosition().y, 40);
    right = std::max(right, x);
    if (right == canvas->maxPosX) leftAfterRight = std::min(leftAfterRight, x);
  }
  EXPECT_EQ(right, canvas->maxPosX);
  EXPECT_EQ(leftAfterRight, canvas->minPosX);
  EXPECT_EQ(levelStarts, 0) << "the level proper waits for the drag";

  Drag();
  // The drag ends the tutorial at once: it is recorded, and its panel and the hand are hidden. The
  // message panel takes longer, as it scales down first, and is checked 1 s later.
  EXPECT_EQ(store.GetInt("Tutorial", 0), 1);
  EXPECT_FALSE(canvas->tutorialPanel->activeSelf());
  EXPECT_FALSE(canvas->handIcon->gameObject()->activeSelf());
  // A second stop must not begin another close, which could start the level twice; levelStarts is
  // expected to be 1 at the end.
  canvas->StopOnboardingPanel();  // while the close runs: ignored
  const float stoppedAt = HandX(*canvas);
  driver.RunSeconds(1);
  EXPECT_EQ(HandX(*canvas), stoppedAt);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(canvas->onboardingPanel->localScale().x, 0);
  EXPECT_FALSE(canvas->horizontalTutorialPanel->activeSelf());
  EXPECT_EQ(store.GetInt("TUTORIAL0", 0), 1);
  // The flag is down again after the close, so that the next message can be closed in its turn.
  EXPECT_FALSE(canvas->isClosedOnboardingPanel);
  EXPECT_EQ(levelStarts, 1);
}

// Bool() runs the test with false and with true, and the name generator turns these into New and
// TutorialDone.
INSTANTIATE_TEST_SUITE_P(Onboarding, DragTutorialTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("TutorialDone") : std::string("New");
                         });

class OnboardingTest : public test::EngineTest {
 protected:
  OnboardingTest() {
    GameObject* object = GameObject::Create("Canvas");
    object->AddComponent<engine::RectTransform>();
    // The canvas component sits on the controller's own object, where the tests read the sorting
    // order that some messages raise.
    uiCanvas = object->AddComponent<engine::Canvas>();
    canvas = object->AddComponent<CanvasController>();
    AddOnboarding(*canvas);
    canvas->tutorial_1 = GameObject::Create("Highlight1");
    canvas->tutorial_2 = GameObject::Create("Highlight2");
    canvas->tutorial_3 = GameObject::Create("Highlight3");
    // The loop variable is a reference to the pointer, so the assignment fills the controller's
    // array itself.
    for (engine::Image*& image : canvas->onboardingBGImages) {
      image = GameObject::Create("Backdrop")->AddComponent<engine::Image>();
      image->raycastTarget = false;
    }
  }

  engine::Canvas* uiCanvas = nullptr;
  CanvasController* canvas = nullptr;
};

TEST_F(OnboardingTest, MessagesShowTheirHighlightThenCloseByThemselvesAndAreRecorded) {
  struct Case {
    Type type;
    const char* text;
    GameObject* highlight;
    int sortingOrder;  ///< while open
    int firstImage, imageCount;
  } cases[] = {
      {Type::TUTORIAL1, "Keep collecting the remaining circles to reach the target",
       canvas->tutorial_1, 1, 0, 3},
      {Type::TUTORIAL2, "Follow the next circle here", canvas->tutorial_2, 0, 3, 3},
      {Type::TUTORIAL3, "Complete the level before the circles touch the red line.",
       canvas->tutorial_3, 1, 6, 2},
      {Type::TUTORIAL4, "If your stock area is full and you have no moves, the game may be over.",
       nullptr, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The key is built from the enum value, so this relies on TUTORIAL1 having the value 1 and so
    // on.
    const std::string key = "TUTORIAL" + std::to_string(static_cast<int>(c.type));
    SCOPED_TRACE(key);
    // The highlights and backdrops are put back to off before every message, so that nothing left
    // over from the one before can satisfy a check.
    for (GameObject* highlight : {canvas->tutorial_1, canvas->tutorial_2, canvas->tutorial_3}) {
      highlight->SetActive(false);
    }
    for (engine::Image* image : canvas->onboardingBGImages) image->raycastTarget = false;

    // The 0.5 s wait delays the highlight, while the text and the panel are there at once. The
    // checks then follow at 0.4, 0.85, 1.05, 3.65 and 4.25 s after this call.
    canvas->OpenOnboardingPanel(c.type, 0.5f);
    EXPECT_EQ(canvas->onboardingText->text, c.text);
    EXPECT_TRUE(canvas->onboardingPanel->gameObject()->activeSelf());
    driver.RunSeconds(0.4);
    // TUTORIAL4 has no highlight. Testing this first in each condition keeps the null pointer from
    // being dereferenced.
    const bool noHighlight = !c.highlight;
    EXPECT_TRUE(noHighlight || !c.highlight->activeSelf()) << "shown after the wait";
    driver.RunSeconds(0.45);  // the wait and the scale up
    EXPECT_TRUE(noHighlight || c.highlight->activeSelf());
    EXPECT_EQ(uiCanvas->sortingOrder, c.sortingOrder);
    EXPECT_EQ(canvas->onboardingPanel->localScale().x, 1);
    driver.RunSeconds(0.2);
    // Only the message's own range may take raycasts: for TUTORIAL3, with first image 6 and count
    // 2, these are images 6 and 7 of the eight.
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(canvas->onboardingBGImages[i]->raycastTarget,
                i >= c.firstImage && i < c.firstImage + c.imageCount)
          << "image " << i;
    }
    // The message counts as seen only once it has closed, so one cut short before that is not
    // recorded.
    EXPECT_FALSE(PlayerPrefs::HasKey(key));
    driver.RunSeconds(2.6);
    EXPECT_TRUE(canvas->onboardingPanel->gameObject()->activeSelf()) << "shown for 2.8 s";
    driver.RunSeconds(0.6);
    EXPECT_FALSE(canvas->onboardingPanel->gameObject()->activeSelf());
    EXPECT_EQ(store.GetInt(key, 0), 1);
    EXPECT_TRUE(noHighlight || !c.highlight->activeSelf());
    // A raised canvas has to come back to 0, or it would stay above its neighbours after the
    // message is gone.
    EXPECT_EQ(uiCanvas->sortingOrder, 0);
    EXPECT_FALSE(canvas->isClosedOnboardingPanel);
  }
  // The last types have no text of their own and are never recorded as seen.
  canvas->OpenOnboardingPanel(Type::TUTORIAL7, 0);
  // cases[3] is TUTORIAL4, the last message opened by the loop, so this check depends on the order
  // of the cases.
  EXPECT_EQ(canvas->onboardingText->text, cases[3].text);
  driver.RunSeconds(4);
  EXPECT_FALSE(PlayerPrefs::HasKey("TUTORIAL7"));
}

TEST_F(OnboardingTest, StartTutorialHidesTheResultsAndWithoutATutorialStartsTheLevel) {
  auto* hub = GameObject::Create("Events")->AddComponent<EventManager>();
  int starts = 0;
  hub->OnStartLevel.Add([&] { ++starts; });
  canvas->finishPanel = GameObject::Create("Finish");
  canvas->winPanel = GameObject::Create("Win");
  canvas->failPanel = GameObject::Create("Fail");
  // Switched on beforehand, so that finding it off later shows the start has hidden it.
  canvas->horizontalTutorialPanel->SetActive(true);

  driver.RunFrame();  // the controller subscribes to the hub made after it
  // With None there is no drag to wait for, so the level starts within this call. The tutorial
  // panel still opens, but without its swipe part.
  hub->StartTutorial(TutorialTypes::None);
  for (GameObject* result :
       {canvas->finishPanel.get(), canvas->winPanel.get(), canvas->failPanel.get()}) {
    EXPECT_FALSE(result->activeSelf()) << result->name();
  }
  EXPECT_TRUE(canvas->tutorialPanel->activeSelf());
  EXPECT_FALSE(canvas->horizontalTutorialPanel->activeSelf());
  EXPECT_EQ(starts, 1);
  driver.RunSeconds(1);
  EXPECT_EQ(HandX(*canvas), 0) << "no hand without the swipe tutorial";
}

}  // namespace
}  // namespace game
