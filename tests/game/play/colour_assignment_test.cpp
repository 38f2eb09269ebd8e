/*
 * Checks which colour a new piece receives from the spawner's budget, and how that budget and the
 * related counters change. The fixture supplies a level, its layout and pools of one-ring and
 * two-ring pieces. Each test sets the goals, the board and the budget, then colours a pooled piece
 * and reads its outer layer. Three rules are covered: avoiding the colours on top of the board,
 * following a chained goal, and helping after repeated losses.
 */
#include "engine/core/random.h"
#include "engine/runtime/engine_context.h"
#include "game/core/level_manager.h"
#include "game/difficulty/dynamic_difficulty_controller.h"
#include "game/pieces/level_editor_handler.h"
#include "game/play/circle_slot_manager.h"
#include "tests/game/pieces/piece_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::pieces_test {
namespace {

using C = ColorType;

class ColourAssignmentTest : public PieceTest {
 protected:
  // The pool's templates, by index.
  static constexpr int kOneRing = 0;
  static constexpr int kTwoRings = 1;

  void SetUp() override {
    PieceTest::SetUp();
    // The level and the layout's chained goals colour assignment reads.
    levels = play->AddComponent<LevelManager>();
    levels->CurrentLevelEditorHandler =
        GameObject::Create("Layout")->AddComponent<LevelEditorHandler>();
    pooling->CreatePool({Template(ObjectShape::Circle, 3, 1), Template(ObjectShape::Circle, 3, 2)});
    // Switches avoidance off by default, so only a test that raises it is affected by the colours
    // on the board.
    levels->currentLevel.levelData.ColorCheckTopPercentage = 0;
    engine::EngineContext::Current().random().Seed(11);
  }
  LevelData& Data() { return levels->currentLevel.levelData; }
  void SetGoals(std::initializer_list<Icon> icons) {
    ui->goalImageHandlers = MakeIcons(play, icons);
  }
  void SetChained(std::initializer_list<Icon> icons) {
    levels->CurrentLevelEditorHandler->LevelGoalImageHandlers = MakeIcons(play, icons);
  }

  /// A pooled piece coloured from the spawner's budget, as the spawner places it.
  ExplodableMultiObjectHandler* Colour(int index = kOneRing) {
    ExplodableMultiObjectHandler* piece = pooling->GetMultiObjectHandler(index);
    // Colouring spends from the spawner's own budget, so successive calls see what earlier ones
    // left.
    piece->SetCircleColors(slots->colorValueDictionary);
    return piece;
  }
  ColorType Outer(ExplodableMultiObjectHandler* piece) {
    // The first handler is the outermost layer, the one whose colour the board rules look at.
    return piece->GetAllHandlers().front()->GetColor();
  }
  /// A piece on the board with `color` on top at height `y`.
  void OnBoard(float x, float y, ColorType color) {
    // The piece is held and registered by hand, so its height stays exactly as given.
    slots->AddActiveList(Spawn(kOneRing, {x, y}, {color}));
  }

  LevelManager* levels = nullptr;
};

// Red covers the two highest pieces, so it is avoided, and blue has no budget, which leaves green.
// Two such picks use up the green and reach the limit of 2.
TEST_F(ColourAssignmentTest, TopColoursAreAvoidedAtMostTheAllowedTimesInARow) {
  Data().ColorCheckTopPercentage = 101;  // every roll avoids
  Data().ColorCheckFirstTopNo = 2;
  OnBoard(-2, 6, C::Red);
  OnBoard(2, 5, C::Red);
  OnBoard(0, 1, C::Green);  // third highest: not looked at
  grid->MaximumFromRemovedColorsCount = 2;
  slots->colorValueDictionary = {{C::Red, 3}, {C::Blue, 0}, {C::Green, 2}};
  EXPECT_EQ(Outer(Colour()), C::Green);
  EXPECT_EQ(slots->SelectedFromRemovedColorsCount, 1);
  EXPECT_EQ(slots->SelectedFromAllColorsCount, 0);
  EXPECT_EQ(Outer(Colour()), C::Green);
  EXPECT_EQ(slots->SelectedFromRemovedColorsCount, 2);
  EXPECT_EQ(slots->colorValueDictionary.Value(C::Green), 0);
  // Only red still has budget, 3 at this point. The pick resets the avoided count to 0 and starts
  // the other one at 1.
  EXPECT_EQ(Outer(Colour()), C::Red) << "third in a row comes from the whole budget";
  EXPECT_EQ(slots->SelectedFromRemovedColorsCount, 0);
  EXPECT_EQ(slots->SelectedFromAllColorsCount, 1);
  // Every budgeted colour on top: the plain pick.
  EXPECT_EQ(Outer(Colour()), C::Red);
  // Avoiding red would leave nothing to choose from, so this pick counts as one from all colours,
  // bringing that counter to 2.
  EXPECT_EQ(slots->SelectedFromAllColorsCount, 2);
}

TEST_F(ColourAssignmentTest, ChainedGoalColoursEveryLayerAndSpendsOnlyWhatIsBudgeted) {
  // A chance of 101 makes both goals certain to apply, so the egg goal is passed over for its
  // missing colour, not for a failed roll.
  SetChained({{C::None, ObjectType::Egg, 3, 101},  // not a colour goal: skipped
              {C::Purple, ObjectType::Default, 2, 101}});
  slots->colorValueDictionary = {{C::Red, 3}, {C::Purple, 1}};
  ExplodableMultiObjectHandler* piece = Colour(kTwoRings);
  for (DefaultObjectHandler* layer : piece->GetAllHandlers())
    EXPECT_EQ(layer->GetColor(), C::Purple);
  // Two layers turn purple but only one purple was budgeted: the count stops at 0 instead of going
  // to -1, and red is untouched.
  EXPECT_EQ(slots->colorValueDictionary, (ColorValueDictionary{{C::Red, 3}, {C::Purple, 0}}));
  EXPECT_EQ(slots->LastGivenOuterColor, C::Purple);
}

// Yellow is highest on the board at y 6, but it was also given last, so the help moves on to red
// at y 5. Both are goal colours.
TEST_F(ColourAssignmentTest, LoseStreakHelpPrefersATopGoalColour) {
  DifficultyParametersSO help;
  help.HelpPossibilityPercentage = 100;
  auto* difficulty = root->AddComponent<DynamicDifficultyController>(help);
  difficulty->SetLoseStreakProtocol(1);
  Data().ColorCheckTopPercentage = 101;  // the protocol switches avoidance off
  SetGoals({{C::Red, ObjectType::Default, 4}, {C::Yellow, ObjectType::Default, 2}});
  OnBoard(-2, 6, C::Yellow);
  OnBoard(2, 5, C::Red);
  for (int n = 0; n < 5; ++n) {
    // The budget and the last colour are reset each round, so all five rounds face the same choice
    // and a random pick would be likely to show up.
    slots->colorValueDictionary = {{C::Red, 2}, {C::Yellow, 2}};
    slots->LastGivenOuterColor = C::Yellow;
    EXPECT_EQ(Outer(Colour()), C::Red) << "the highest top colour repeats the last one";
    EXPECT_EQ(slots->colorValueDictionary.Value(C::Red), 1);
  }
  // With yellow as the only goal there is no other goal colour to move to, so the rule against
  // repeating gives way.
  SetGoals({{C::Yellow, ObjectType::Default, 2}});
  slots->LastGivenOuterColor = C::Yellow;
  EXPECT_EQ(Outer(Colour()), C::Yellow) << "a single goal colour is given again";
}

}  // namespace
}  // namespace game::pieces_test
