/*
 * Checks the move counter, the goal bar and the ways a level ends through them. Landings lower
 * goal icons, and when the last icon of the bar completes, the controller reports a win through
 * the event hub. When the moves run out, a label shows while the controller waits for flights to
 * end, and then a fail screen is requested that depends on the red line. The fixture records
 * finish events and requested screens in two lists, and the tests compare these with what they
 * expect. The remote value and the managers have to exist before the controller is created.
 */
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/art/shape_art.h"
#include "game/core/event_manager.h"
#include "game/core/global_variables.h"
#include "game/core/level_manager.h"
#include "game/difficulty/dynamic_difficulty_controller.h"
#include "game/pieces/default_object_handler.h"
#include "game/pieces/level_editor_handler.h"
#include "game/pieces/physics_related_object_handler.h"
#include "game/play/calculations.h"
#include "game/play/circle_slot_manager.h"
#include "game/play/goal_image_handler.h"
#include "game/play/limit_line.h"
#include "game/play/physics_stagnant_checker.h"
#include "game/play/sprite_provider.h"
#include "game/play/ui_controller.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/canvas_controller.h"
#include "game/ui/screen_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/sound_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using C = ColorType;
using O = ObjectType;

// Each call makes a separate sprite with the same pixels, so tests can tell pictures apart by
// comparing pointers.
std::shared_ptr<engine::Sprite> MakeSprite() {
  return engine::Sprite::Create(std::make_shared<engine::Bitmap>(game::art::Disc(8)));
}

/// The gameplay view's neighbours of the goal bar and the moves counter, and a goal icon template
/// with every piece a goal-bar icon has.
class MovesAndGoalsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    GameObject* managers = GameObject::Create("Managers");
    hub = managers->AddComponent<EventManager>();
    levels = managers->AddComponent<LevelManager>();
    screens = managers->AddComponent<ScreenManager>();
    // Offer panels, so that a fail request is recorded as such.
    screens->failRedlinePanel = Panel("FailRedline");
    screens->failMovePanel = Panel("FailMove");
    screens->failRedLineMovePanel = Panel("FailRedlineMove");
    canvas = managers->AddComponent<CanvasController>();
    GameObject* label = GameObject::Create("LastMove");
    canvas->chekingLastMove = label->AddComponent<engine::Text>();
    // The label starts hidden, so LabelShowing turning true means that the last-move wait has
    // begun.
    label->SetActive(false);
    // The subscription is kept in a member because the callback writes to `finishes`, which
    // belongs to the same fixture.
    finishHeard = hub->SubscribeOnFinishLevel([this](bool win) { finishes.push_back(win); });
    screens->onScreenRequested.Add([this](ScreenType s) { shown.push_back(s); });

    GameObject* line = GameObject::Create("RedLine");
    limitLine = line->AddComponent<LimitLine>();
    limitLine->_countdownObject = &GameObject::Create("Countdown", line)->transform();
    limitLine->_countdownObject->gameObject()->SetActive(false);
    GlobalVariables::SetGoalImages({{C::Red, MakeSprite()}, {C::Blue, MakeSprite()}});
  }
  // The goal images are global and outlive the fixture, so they are emptied here to keep them from
  // reaching the next test.
  void TearDown() override { GlobalVariables::SetGoalImages({}); }

  static GameObject* Panel(const char* name) {
    GameObject* panel = GameObject::Create(name);
    panel->SetActive(false);
    return panel;
  }

  /// The controller, created after whatever the test set up before (it reads the remote value
  /// when created).
  UIController* MakeUi() {
    GameObject* view = GameObject::Create("GameView");
    GameObject* text = GameObject::Create("Moves", view);
    text->AddComponent<engine::RectTransform>();
    GameObject* panel = GameObject::Create("MovesPanel", view);
    GameObject* grid = GameObject::Create("GoalGrid", view);
    grid->AddComponent<engine::RectTransform>();

    GameObject* icon = GameObject::Create("GoalIcon", view);
    icon->AddComponent<engine::RectTransform>();
    auto* handler = icon->AddComponent<GoalImageHandler>();
    handler->goalImage = GameObject::Create("Picture", icon)->AddComponent<engine::Image>();
    handler->goalText = GameObject::Create("Count", icon)->AddComponent<engine::Text>();
    handler->checkIcon = GameObject::Create("Check", icon);
    handler->checkIcon->SetActive(false);
    // The template itself stays hidden; SetGoals has to activate the copies it makes, which the
    // goal bar test checks.
    icon->SetActive(false);

    // The view is already active, so the controller's creation step runs here, before the fields
    // below are filled. A test in which that step must see its fields builds the view inactive
    // first, as the remote value test does.
    ui = view->AddComponent<UIController>();
    ui->movesText = text->AddComponent<engine::Text>();
    ui->movesPanel = panel;
    ui->goalGrid = &grid->transform();
    ui->_gridLayoutGroup = grid->AddComponent<engine::HorizontalLayoutGroup>();
    ui->goalImage = handler;
    ui->limitLine = limitLine;
    return ui;
  }

  /// A goal-bar icon made by hand for the matching cases.
  GoalImageHandler* Icon(C colour, O type, int count) {
    // The icon gets no picture, text or check mark, so counting and completion have to work
    // without them. A count of 0 makes it complete at once.
    auto* icon = GameObject::Create("Icon")->AddComponent<GoalImageHandler>();
    icon->colorType = colour;
    icon->ObjectType = type;
    icon->SetCurrentValue(count);
    return icon;
  }

  /// A layer of a piece: Default unless `type` says otherwise.
  DefaultObjectHandler* Part(C colour, O type = O::Default) {
    auto* part = GameObject::Create("Part")->AddComponent<CircleObjectHandler>();
    part->Init();
    part->SetObjectType(type);
    part->SetColor(colour);
    return part;
  }

  // True as long as some tween targets the text's transform. It needs a controller from MakeUi, as
  // `ui` is null before that.
  bool Pulsing() const { return engine::Tweens::IsTweening(&ui->movesText->transform()); }
  bool LabelShowing() const { return canvas->chekingLastMove->gameObject()->activeSelf(); }

  EventManager* hub = nullptr;
  LevelManager* levels = nullptr;
  ScreenManager* screens = nullptr;
  CanvasController* canvas = nullptr;
  LimitLine* limitLine = nullptr;
  UIController* ui = nullptr;
  std::vector<bool> finishes;
  engine::Subscription finishHeard;
  std::vector<ScreenType> shown;
};

TEST(MoveCountTest, BonusAppliesOnlyWhenItCoversTheAdjustment) {
  // The bonus is `threshold` percent of `base`, rounded up. When it is smaller than the size of
  // the adjustment, both are dropped, so a negative adjustment does not take the result below
  // `base`: 20 with threshold 0 and adjustment -1 stays 20.
  struct Case {
    int base, threshold, adjustment, moves;
  } cases[] = {
      {9, 30, 0, 12},   // ceil(2.7) = 3
      {9, 30, -2, 10},  // 3 >= 2
      {9, 30, -3, 9},   // 3 >= 3: 9 + 3 - 3
      {9, 30, -4, 9},   // 3 < 4: neither applies
      {10, 25, 0, 13},  // ceil(2.5) = 3
      {20, 0, 0, 20},  {20, 0, -1, 20}, {0, 30, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIController::CalculateMoves(c.base, c.threshold, c.adjustment), c.moves)
        << c.base << " " << c.threshold << " " << c.adjustment;
  }
}

TEST(CalculationsTest, MRoundRoundsToTheNearestMultipleTiesToEven) {
  struct Case {
    // The quotient is rounded, with halves going to the even neighbour: 175 / 50 = 3.5 gives 4 and
    // so 200, while 125 / 50 = 2.5 gives 2 and so 100. For -75 the quotient -1.5 becomes -2, hence
    // -100.
    double value, multiple, rounded;
  } cases[] = {{175, 50, 200}, {125, 50, 100},  {225, 50, 200},   {130, 50, 150},
               {124, 50, 100}, {-75, 50, -100}, {0.3, 0.25, 0.25}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Calculations::MRound(c.value, c.multiple), c.rounded) << c.value;
  }
  EXPECT_EQ(Calculations::GoalCount(7), 7);
}

TEST_F(MovesAndGoalsTest, MovesFromTheSpawnPlanAndTheStreakAdjustment) {
  // Goals Red 10 and Blue 10 with a mix of three colours at 30 % make 26 layers; one template of
  // three layers gives a plan of 9 pieces.
  GameObject* managers = GameObject::Create("Spawner");
  auto* slots = managers->AddComponent<CircleSlotManager>();
  auto* difficulty = managers->AddComponent<DynamicDifficultyController>();
  PrefabsData piece;
  piece.ObjectShape = ObjectShape::Circle;
  piece.LayerCount = 3;
  piece.OuterMostLayerOrder = 3;
  piece.Possibility = 1;
  LevelData& data = levels->currentLevel.levelData;
  data.goals = {{C::Red, O::Default, 10}, {C::Blue, O::Default, 10}};
  data.objects = {{C::Red, 2, 30}, {C::Blue, 2, 30}, {C::Green, 2, 30}};
  data.LevelPrefabs = {piece};
  data.moveCountThreshold = 30;
  slots->SetLevelPrefabs(data.LevelPrefabs);
  // Set before SetMoveCount, which reads the adjustment while it works out the count.
  difficulty->SetMoveAdjusted(-2);
  MakeUi();

  ui->SetMoveCount();

  // The 9 planned pieces earn a bonus of ceil(9 * 0.30) = 3, which covers the adjustment of -2, so
  // 9 + 3 - 2 = 10.
  EXPECT_EQ(ui->movesCount, 10);
  EXPECT_EQ(ui->movesText->text, "10");
}

TEST_F(MovesAndGoalsTest, CounterPulsesFromTheAttentionCountAndCalmsAtZero) {
  MakeUi();
  ASSERT_EQ(ui->_attentionMoveCount, 3);
  ui->MovingToUICount = 1;  // a flight under way holds the fail by moves back
  ui->AddMovesCount(5);
  EXPECT_FALSE(Pulsing());

  // `add` is applied to the running count and `count` is the result. The pulse belongs to counts
  // 3, 2 and 1: it starts at the attention count and must stop at 0, so neither end of the range
  // is left to chance.
  const struct Step {
    int add, count;
    bool pulsing;
  } steps[] = {{-1, 4, false},
               {-1, 3, true},
               {-1, 2, true},
               {-1, 1, true},
               {-1, 0, false},
               // a continue's moves at 0 stay calm until the count comes down to 3 again
               {5, 5, false},
               {-1, 4, false},
               {-1, 3, true}};
  bool reachedZero = false;
  for (const Step& s : steps) {
    ui->AddMovesCount(s.add);
    // Twenty frames bring the pulse to a point where the text is visibly larger than at rest,
    // which the scale check below depends on.
    driver.RunFrames(20);
    SCOPED_TRACE(s.count);
    EXPECT_EQ(ui->movesCount, s.count);
    EXPECT_EQ(ui->movesText->text, std::to_string(s.count));
    EXPECT_EQ(Pulsing(), s.pulsing);
    if (s.pulsing) {
      EXPECT_EQ(ui->movesText->color, ui->_attentionColor);
    } else {
      EXPECT_NE(ui->movesText->color, ui->_attentionColor);
    }
    if (s.pulsing) {
      EXPECT_GT(ui->movesText->transform().localScale().x, 1.0f);
    } else {
      // An exact comparison: stopping the pulse has to put the scale back to one, not leave it
      // wherever the tween was.
      EXPECT_EQ(ui->movesText->transform().localScale(), engine::Vector3::One());
    }
    // The last-move wait starts at 0 and a continue that only adds moves leaves it on.
    reachedZero = reachedZero || s.count == 0;
    EXPECT_EQ(LabelShowing(), reachedZero);
  }
}

TEST_F(MovesAndGoalsTest, MoveLimitFollowsTheRemoteValue) {
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    GameObject* remote = GameObject::Create("Remote");
    // The index is set before the controller exists, since the controller reads it on creation.
    // Index 1 switches the move limit on and 0 switches it off.
    remote->AddComponent<RemoteConfigManager>()->moveCountIndex = index;
    GameObject* buttons = GameObject::Create("Buttons");
    auto* restart = GameObject::Create("Restart", buttons)->AddComponent<engine::RectTransform>();
    auto* settings = GameObject::Create("Settings", buttons)->AddComponent<engine::RectTransform>();
    restart->anchorMin = restart->anchorMax = settings->anchorMin = settings->anchorMax = {1, 1};
    restart->SetAnchoredPosition({-60, -60});
    settings->SetAnchoredPosition({-160, -60});
    // The buttons are authored before the controller is created.
    GameObject* view = GameObject::Create("View");
    // An inactive view holds back the controller's creation step until SetActive(true) below. By
    // then the buttons and the panel are assigned, so the step can move and hide them.
    view->SetActive(false);
    auto* controller = view->AddComponent<UIController>();
    controller->restart = restart;
    controller->settings = settings;
    GameObject* panel = GameObject::Create("MovesPanel", view);
    controller->movesPanel = panel;
    view->SetActive(true);

    const bool limited = index == 1;
    EXPECT_EQ(controller->moveCountIndex, index);
    EXPECT_EQ(controller->hasMoveCount, limited);
    EXPECT_EQ(panel->activeSelf(), limited);
    // Without the limit the buttons take new places, measured from a centre anchor. With it they
    // keep the authored corner anchor and offsets.
    const engine::Vector2 restartAt =
        limited ? engine::Vector2{-60, -60} : engine::Vector2{255, 796};
    const engine::Vector2 settingsAt =
        limited ? engine::Vector2{-160, -60} : engine::Vector2{348, 796};
    EXPECT_EQ(restart->anchoredPosition(), restartAt);
    EXPECT_EQ(settings->anchoredPosition(), settingsAt);
    const engine::Vector2 anchor = limited ? engine::Vector2{1, 1} : engine::Vector2{0.5f, 0.5f};
    EXPECT_EQ(restart->anchorMin, anchor);
    EXPECT_EQ(settings->anchorMax, anchor);

    // From 0 the count goes to 1, 0 and then -1 without the limit. With the limit it stays at 0,
    // so the last call has no effect on the number.
    controller->AddMovesCount(1);
    controller->AddMovesCount(-1);
    controller->AddMovesCount(-1);
    EXPECT_EQ(controller->movesCount, limited ? 0 : -1);
    EXPECT_EQ(LabelShowing(), limited);
    driver.RunSeconds(1);
    // Nothing moves on the board: with the limit on the board is at rest at once.
    EXPECT_EQ(shown,
              limited ? std::vector<ScreenType>{ScreenType::FAIL_MOVE} : std::vector<ScreenType>{});

    GameObject::Destroy(view);
    GameObject::Destroy(remote);
    GameObject::Destroy(buttons);
    // Runs a frame after the Destroy calls so that the old controller and remote value are gone
    // before the next pass creates its own.
    driver.RunFrame();
    shown.clear();
    // A fail screen leaves its mark on the screen manager and may affect the time scale, so both
    // are put back and the next pass starts from a running game.
    screens->lastScreen = ScreenType::GAME;
    engine::Time::SetTimeScale(1);
    canvas->chekingLastMove->gameObject()->SetActive(false);
  }
}

TEST_F(MovesAndGoalsTest, LastMoveWaitEndsInTheFailThatMatchesTheRedLine) {
  for (bool redLine : {false, true}) {
    SCOPED_TRACE(redLine);
    MakeUi();
    // A flight under way keeps the wait open, which lets the test set up the red line before the
    // outcome is chosen.
    ui->MovingToUICount = 1;
    ui->AddMovesCount(1);
    ui->AddMovesCount(-1);
    ASSERT_TRUE(LabelShowing());
    if (redLine) {
      auto* part = GameObject::Create("Settled")->AddComponent<PhysicsRelatedObjectHandler>();
      // The part must be past its first fall to count as lying over the red line. OnEnter is
      // called directly, so no physics contact is needed.
      part->IsInitalDrop = false;
      limitLine->OnEnter(*part);
    }
    driver.RunSeconds(1);
    EXPECT_TRUE(shown.empty()) << "a flight is still under way";
    EXPECT_TRUE(LabelShowing());

    // With the last flight gone nothing holds the wait open, and half a second is enough for it to
    // request the fail screen.
    ui->MovingToUICount = 0;
    driver.RunSeconds(0.5);
    EXPECT_EQ(shown, std::vector<ScreenType>{redLine ? ScreenType::FAIL_REDLINE_MOVE
                                                     : ScreenType::FAIL_MOVE});
    EXPECT_FALSE(LabelShowing());
    // The handle is static and so shared by all controllers. It has to be empty once the wait
    // ends, because the next pass creates another controller that uses the same one.
    EXPECT_FALSE(static_cast<bool>(UIController::PyhsicsStagnantCorotuine));

    GameObject::Destroy(ui->gameObject());
    // The countdown belongs to the fixture's red line and not to the destroyed controller, so it
    // has to be stopped separately before the next pass.
    limitLine->StopCountdown();
    driver.RunFrame();
    shown.clear();
    screens->lastScreen = ScreenType::GAME;
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(MovesAndGoalsTest, AGoalMatchesByColourOrKind) {
  MakeUi();
  GoalImageHandler* red = Icon(C::Red, O::Default, 5);
  GoalImageHandler* rainbow = Icon(C::None, O::Rainbow, 10);
  GoalImageHandler* egg = Icon(C::None, O::Egg, 2);
  GoalImageHandler* blue = Icon(C::Blue, O::Default, 3);
  ui->goalImageHandlers = {red, rainbow, egg, blue};
  GoalImageHandler* chainedRed = Icon(C::Red, O::Default, 4);
  GoalImageHandler* chainedEgg = Icon(C::None, O::Egg, 1);
  auto* layout = GameObject::Create("Layout")->AddComponent<LevelEditorHandler>();
  layout->LevelGoalImageHandlers = {chainedEgg, chainedRed};
  // The current layout is a second source of goals: its chained icons are searched along with
  // those of the bar.
  levels->CurrentLevelEditorHandler = layout;

  using List = std::vector<GoalImageHandler*>;
  // The lists are compared in order: matches from the bar come first, in bar order, followed by
  // those from the layout. A Rainbow goal takes plain coloured layers as well as colour balls,
  // while an Egg goal takes only eggs.
  const struct Case {
    const char* name;
    DefaultObjectHandler* part;
    List matches;
  } cases[] = {
      {"red layer", Part(C::Red), {red, rainbow, chainedRed}},
      {"blue inside shape", Part(C::Blue), {rainbow, blue}},
      // a kind goal ignores the colour even of a colourable part
      {"egg", Part(C::Red, O::Egg), {egg, chainedEgg}},
      {"candy", Part(C::None, O::Candy), {}},
      {"colour ball", Part(C::Blue, O::Rainbow), {rainbow, blue}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui->GetGoalImageHandlers(*c.part), c.matches) << c.name;
  }
  // The static search looks only at the list it is given, so the red and rainbow icons of the bar
  // are absent here.
  EXPECT_EQ(UIController::FindMachingGoalHandlers(*cases[0].part, layout->LevelGoalImageHandlers),
            List{chainedRed});

  // One burst red layer lowers every icon it counts for, completed ones included.
  for (GoalImageHandler* icon : ui->GetGoalImageHandlers(*cases[0].part)) {
    icon->UpdateHandlerCount();
  }
  EXPECT_EQ(red->CurrentValue(), 4);
  EXPECT_EQ(rainbow->CurrentValue(), 9);
  EXPECT_EQ(chainedRed->CurrentValue(), 3);
}

TEST_F(MovesAndGoalsTest, GoalBarIsBuiltFromTheLevelsGoals) {
  const auto redPicture = MakeSprite();
  const auto eggPicture = MakeSprite();
  // Replaces the fixture's images so that the test holds the red picture itself and can compare
  // pointers. The egg's picture comes from the sprite provider instead.
  GlobalVariables::SetGoalImages({{C::Red, redPicture}, {C::Blue, MakeSprite()}});
  auto* provider = GameObject::Create("Sprites")->AddComponent<SpriteProvider>();
  provider->_goalEggSprite = eggPicture;
  provider->_nullSprite = MakeSprite();
  levels->currentLevel.levelData.goals = {
      {C::Red, O::Default, 5}, {C::None, O::Egg, 0}, {C::Blue, O::Default, 3}};
  MakeUi();

  ui->SetGoals();

  ASSERT_EQ(ui->goalImageHandlers.size(), 3u);
  ASSERT_EQ(ui->goalGrid->gameObject()->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    GoalImageHandler* icon = ui->goalImageHandlers[static_cast<size_t>(i)];
    EXPECT_EQ(icon->gameObject()->parent(), ui->goalGrid->gameObject());
    // The children must follow the order of the goals, since the layout group places them by child
    // order.
    EXPECT_EQ(icon->gameObject(), ui->goalGrid->gameObject()->GetChild(i));
    EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
    // The copied handler must point at the picture inside its own copy. If it still pointed at the
    // template's, every icon would draw into the same hidden image.
    EXPECT_NE(icon->goalImage.get(), ui->goalImage->goalImage.get())
        << "the copy has its own picture";
  }
  GoalImageHandler* red = ui->goalImageHandlers[0];
  GoalImageHandler* egg = ui->goalImageHandlers[1];
  EXPECT_EQ(red->goalImage->sprite, redPicture);
  EXPECT_EQ(red->goalText->text, "5");
  EXPECT_FALSE(red->isCompleted);
  EXPECT_FALSE(red->checkIcon->activeSelf());
  // A goal authored with count 0 is complete from the start.
  EXPECT_EQ(egg->goalImage->sprite, eggPicture);
  EXPECT_TRUE(egg->isCompleted);
  EXPECT_TRUE(egg->checkIcon->activeSelf());
  EXPECT_FALSE(egg->goalText->enabled());
  // With three goals the padding on both sides comes from entry 1 of the table.
  EXPECT_EQ(ui->_gridLayoutGroup->padding.left, ui->_paddingForGoals[1]);
  EXPECT_EQ(ui->_gridLayoutGroup->padding.right, ui->_paddingForGoals[1]);
  EXPECT_TRUE(ui->_gridLayoutGroup->enabled());

  // A count change pulses the picture and leaves it at its size.
  driver.RunSeconds(0.15);
  EXPECT_GT(red->goalImage->transform().localScale().x, 1.1f);
  driver.RunSeconds(0.3);
  EXPECT_EQ(red->goalImage->transform().localScale(), engine::Vector3::One());
  // The group laid the icons out once and was switched off at the end of that frame.
  EXPECT_FALSE(ui->_gridLayoutGroup->enabled());
}

TEST_F(MovesAndGoalsTest, LastBarGoalWinsOnceAndEndsTheWaits) {
  levels->currentLevel.levelData.goals = {{C::Red, O::Default, 1}, {C::Blue, O::Default, 1}};
  MakeUi();
  ui->SetGoals();
  // This icon keeps its count of 3 to the end, so the win below shows that the layout's icons are
  // left out of the completion check.
  GoalImageHandler* chained = Icon(C::Green, O::Default, 3);  // chained icons do not count
  auto* layout = GameObject::Create("Layout")->AddComponent<LevelEditorHandler>();
  layout->LevelGoalImageHandlers = {chained};
  levels->CurrentLevelEditorHandler = layout;
  // Last move used while a part lies over the red line and a flight is under way.
  ui->MovingToUICount = 1;
  ui->AddMovesCount(1);
  ui->AddMovesCount(-1);
  auto* settled = GameObject::Create("Settled")->AddComponent<PhysicsRelatedObjectHandler>();
  settled->IsInitalDrop = false;
  limitLine->OnEnter(*settled);
  ASSERT_TRUE(LabelShowing());
  ASSERT_TRUE(limitLine->IsCountdownActive());

  GoalImageHandler* red = ui->goalImageHandlers[0];
  GoalImageHandler* blue = ui->goalImageHandlers[1];
  red->UpdateHandlerCount();
  red->UpdateHandlerCount();  // more flights than needed
  // The count goes 1, 0, -1. It may fall below zero, and the icon stays complete when it does.
  EXPECT_EQ(red->CurrentValue(), -1);
  EXPECT_TRUE(red->isCompleted);
  EXPECT_FALSE(ui->isLevelCompleted);
  EXPECT_TRUE(finishes.empty());

  // Blue goes from 1 to 0 and was the last open goal of the bar, so this single call must set the
  // flag, report the win and end both the move wait and the red line countdown.
  blue->UpdateHandlerCount();
  EXPECT_TRUE(ui->isLevelCompleted);
  EXPECT_EQ(finishes, std::vector<bool>{true});
  EXPECT_FALSE(LabelShowing());
  EXPECT_FALSE(limitLine->IsCountdownActive());
  EXPECT_FALSE(engine::EngineContext::Current().runtime()->routines().IsRunning(
      UIController::PyhsicsStagnantCorotuine));

  // Another landing on a completed goal must not report a second win, and clearing the flight
  // count removes what held the fail back. Five seconds give a leftover wait or countdown time to
  // show itself.
  blue->UpdateHandlerCount();
  ui->MovingToUICount = 0;
  driver.RunSeconds(5);
  EXPECT_EQ(finishes, std::vector<bool>{true});
  // Only the fail screens are ruled out, because a win may request screens of its own.
  for (ScreenType s : shown) {
    EXPECT_TRUE(s != ScreenType::FAIL_MOVE && s != ScreenType::FAIL_REDLINE &&
                s != ScreenType::FAIL_REDLINE_MOVE)
        << ToString(s);
  }
}

TEST_F(MovesAndGoalsTest, AGoalSoundsItsCompletionOnceWhenALandingCompletesIt) {
  // Created before the icons so that a sound made while they are being set up would be recorded
  // too.
  test::SoundLog played;
  GoalImageHandler* done = Icon(C::Red, O::Default, 0);  // authored complete: no sound
  GoalImageHandler* red = Icon(C::Red, O::Default, 2);
  GoalImageHandler* blue = Icon(C::Blue, O::Default, 1);
  EXPECT_TRUE(done->isCompleted);
  red->UpdateHandlerCount();
  EXPECT_TRUE(played.Clips().empty());
  // The second landing takes red from 1 to 0, and only this step sounds. The one before left the
  // goal open, and the one after finds it already complete.
  red->UpdateHandlerCount();
  EXPECT_EQ(played.Clips(), std::vector<std::string>{"goal_complete"});
  red->UpdateHandlerCount();  // more than needed
  done->UpdateHandlerCount();
  EXPECT_EQ(played.Count("goal_complete"), 1);

  // With the sound setting at 0 the blue goal still completes, but the log must stay at the one
  // clip from red.
  engine::PlayerPrefs::SetInt("Sound", 0);
  blue->UpdateHandlerCount();
  EXPECT_TRUE(blue->isCompleted);
  EXPECT_EQ(played.Count("goal_complete"), 1);
}

TEST_F(MovesAndGoalsTest, AnEmptyGoalBarNeverWins) {
  MakeUi();
  // A check that every goal is complete holds trivially for an empty list, so a bar without icons
  // needs its own rule to keep the level from being won before goals are set.
  ui->CheckLevelComplete();
  EXPECT_FALSE(ui->isLevelCompleted);
  EXPECT_TRUE(finishes.empty());
}

}  // namespace
}  // namespace game
