/*
 * Checks the planes' rules on plain data, without a scene: how many planes a wave has, which piece
 * a plane draws, and what it does with the draw. GetRandomMultiObject draws evenly among the
 * pieces whose outer colour an open layer goal wants, or among all pieces if there are none.
 * ChoosePlaneTarget turns such a draw into one of three actions: take the part, wait because
 * another plane has it, or return to the pool because no piece is left.
 */
#include "game/boosters/plane_targets.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace game {
namespace {

// By default a piece has three parts, no plates and an outer part no plane flies to, so a row
// spells out only what differs.
PlanePiece Piece(ColorType outer, int parts = 3, int plates = 0, bool targeted = false) {
  return {.outerColour = outer,
          .outerTargeted = targeted,
          .activeColouredParts = parts,
          .plates = plates};
}

// The sum runs over parts and plates of all pieces and is then capped: (3 + 1) + (3 + 2) + (1 + 0)
// gives exactly 10, while ten pieces of 3 parts give 30 and still only 10 planes.
TEST(PlaneTargetsTest, AWaveHasAPlaneForEveryPartAndPlateUpToTen) {
  const struct {
    std::vector<PlanePiece> pieces;
    int planes;
  } rows[] = {
      {{}, 0},
      {{Piece(ColorType::Red, 1), Piece(ColorType::Blue, 2)}, 3},
      {{Piece(ColorType::Red, 2, 2)}, 4},
      {{Piece(ColorType::Red, 3, 1), Piece(ColorType::Blue, 3, 2), Piece(ColorType::Green, 1)}, 10},
      {std::vector<PlanePiece>(10, Piece(ColorType::Red, 3)), 10},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(PlaneWaveSize(row.pieces), row.planes) << row.pieces.size() << " pieces";
  }
}

/// How often each piece is drawn in `draws` draws.
std::map<std::size_t, int> Tally(const std::vector<PlanePiece>& pieces,
                                 const std::vector<PlaneGoal>& goals, int draws) {
  // The fixed seed makes the tally the same on each run with the same library.
  engine::Random random(11);
  std::map<std::size_t, int> tally;
  for (int n = 0; n < draws; ++n) {
    const auto drawn = GetRandomMultiObject(pieces, goals, random);
    EXPECT_TRUE(drawn.has_value());
    if (drawn) ++tally[*drawn];
  }
  return tally;
}

TEST(PlaneTargetsTest, PlanesPreferPiecesWhoseOuterColourAnOpenLayerGoalWants) {
  const std::vector<PlanePiece> pieces = {Piece(ColorType::Blue), Piece(ColorType::Red),
                                          Piece(ColorType::Green), Piece(ColorType::Red)};
  // The last member says whether the goal is met, so false is an open goal.
  const PlaneGoal red{ObjectType::Default, ColorType::Red, false};
  const struct {
    const char* goals;
    std::vector<PlaneGoal> list;
    std::vector<std::size_t> drawn;
  } rows[] = {
      {"an open red goal", {red}, {1, 3}},
      {"red and green goals", {red, {ObjectType::Default, ColorType::Green, false}}, {1, 2, 3}},
      {"the red goal met", {{ObjectType::Default, ColorType::Red, true}}, {0, 1, 2, 3}},
      {"an open goal no piece wants",
       {{ObjectType::Default, ColorType::Pink, false}},
       {0, 1, 2, 3}},
      // Goals of eggs, of any colour or of obstacles do not steer the planes.
      {"red eggs", {{ObjectType::Egg, ColorType::Red, false}}, {0, 1, 2, 3}},
      {"rings of any colour", {{ObjectType::Rainbow, ColorType::None, false}}, {0, 1, 2, 3}},
      {"no goals", {}, {0, 1, 2, 3}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.goals);
    const auto tally = Tally(pieces, row.list, 4000);
    // Equal sizes, together with the lookup of each expected index below, prove that no other
    // piece was drawn.
    ASSERT_EQ(tally.size(), row.drawn.size());
    for (std::size_t i : row.drawn) {
      ASSERT_TRUE(tally.count(i)) << "piece " << i;
      // With two candidates about 2000 of the 4000 draws are expected for each, with four about
      // 1000. The two red pieces count separately, so a colour does not share one chance.
      EXPECT_NEAR(tally.at(i), 4000.0 / row.drawn.size(), 150) << "uniform: piece " << i;
    }
  }
  // Tally expects a piece from every draw, so the empty list is tried on its own; even an open
  // goal yields nothing there.
  engine::Random random(3);
  EXPECT_EQ(GetRandomMultiObject({}, {&red, 1}, random), std::nullopt);
}

TEST(PlaneTargetsTest, APlaneNeverTakesAPartAnotherPlaneFliesTo) {
  const PlaneGoal red{ObjectType::Default, ColorType::Red, false};
  engine::Random random(5);
  const std::vector<PlanePiece> free = {Piece(ColorType::Red)};
  EXPECT_EQ(ChoosePlaneTarget(free, {&red, 1}, random).action, PlaneRetarget::Take);

  const std::vector<PlanePiece> taken = {Piece(ColorType::Red, 3, 0, true)};
  // A wait still names the drawn piece, so the piece alone does not tell a caller that it may fly;
  // the action has to be read first.
  const PlaneTargetChoice wait = ChoosePlaneTarget(taken, {&red, 1}, random);
  EXPECT_EQ(wait.action, PlaneRetarget::Wait);
  EXPECT_EQ(wait.piece, 0u);

  EXPECT_EQ(ChoosePlaneTarget({}, {&red, 1}, random).action, PlaneRetarget::ReturnToPool);

  // With one part targeted and one free, a plane takes the free one or waits for a new draw,
  // and never both planes fly to one part.
  const std::vector<PlanePiece> mixed = {Piece(ColorType::Red, 3, 0, true), Piece(ColorType::Blue)};
  // Without goals both pieces are equally likely. Drawing the marked piece 0 must mean a wait and
  // drawing the free piece 1 a take, and the counters show that both cases really came up.
  int takes = 0, waits = 0;
  for (int n = 0; n < 200; ++n) {
    const PlaneTargetChoice c = ChoosePlaneTarget(mixed, {}, random);
    ASSERT_NE(c.action, PlaneRetarget::ReturnToPool);
    if (c.action == PlaneRetarget::Take) {
      EXPECT_EQ(c.piece, 1u);
      ++takes;
    } else {
      EXPECT_EQ(c.piece, 0u);
      ++waits;
    }
  }
  EXPECT_GT(takes, 0);
  EXPECT_GT(waits, 0);
}

}  // namespace
}  // namespace game
