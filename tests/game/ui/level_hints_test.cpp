/*
 * Checks which elements a level is found to contain, which level of a sequence introduces each
 * one, and that the hints' keys and texts fit their use. Small levels are built from plain circles
 * and edited case by case, while one test loads the real content catalog and compares it with a
 * fixed table. Detection looks at one level alone; introduction also depends on all the levels
 * before it, so the order of the list matters there.
 */
#include "game/ui/level_hints.h"

#include "tests/game/core/content_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

// The defaults give a piece with nothing inside and no plates, so a case names only the element it
// is about.
PrefabsData Piece(ObjectShape shape, ObjectType inside = ObjectType::None,
                  ObjectShape insideShape = ObjectShape::None,
                  ObstacleType plates = ObstacleType::None) {
  PrefabsData piece;
  piece.LayerCount = 2;
  piece.OuterMostLayerOrder = 3;
  piece.ObjectShape = shape;
  piece.InsideObjectType = inside;
  piece.InsideObjectShape = insideShape;
  piece.ObstacleType = plates;
  piece.Possibility = 1;
  return piece;
}

/// A level of plain circles, which brings nothing new.
Level CirclesLevel() {
  Level level;
  level.levelData.goals = {{ColorType::Red, ObjectType::Default, 6}};
  level.levelData.LevelPrefabs = {Piece(ObjectShape::Circle)};
  return level;
}

// Hints come out in the order of kLevelHints, not in the order a level was edited, so the expected
// lists below must follow that order.
std::vector<LevelHint> HintsOf(const Level& level) {
  std::vector<LevelHint> found;
  for (const LevelHint hint : kLevelHints) {
    if (LevelHas(level, hint)) found.push_back(hint);
  }
  return found;
}

TEST(LevelHints, EachElementIsFoundInTemplatesFirstPiecePlacedPiecesOrGoals) {
  using H = LevelHint;
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each one changes the
    // level it is handed.
    void (*edit)(Level&);
    std::vector<LevelHint> expected;
  } cases[] = {
      {"circles only", [](Level&) {}, {}},
      {"egg template",
       [](Level& l) {
         l.levelData.LevelPrefabs.push_back(Piece(ObjectShape::Circle, ObjectType::Egg));
       },
       {H::Egg}},
      {"egg goal",
       [](Level& l) {
         l.levelData.goals.push_back({ColorType::None, ObjectType::Egg, 3});
       },
       {H::Egg}},
      {"triangle first piece",
       [](Level& l) { l.FirstObject = Piece(ObjectShape::Triangle); },
       {H::Triangle}},
      {"small triangle inside",
       [](Level& l) {
         // A triangle counts even as the small inner shape of a square. The next case puts a
         // circle there and expects no hint.
         l.levelData.LevelPrefabs.push_back(
             Piece(ObjectShape::Square, ObjectType::Default, ObjectShape::Triangle));
       },
       {H::Triangle}},
      {"small circle inside",
       [](Level& l) {
         l.levelData.LevelPrefabs.push_back(
             Piece(ObjectShape::Square, ObjectType::Default, ObjectShape::Circle));
       },
       {}},
      {"candy on a placed piece",
       [](Level& l) {
         // No template or goal holds candy here, so the hint can only come from the piece placed
         // on the board.
         l.LevelObstacles.pieces.push_back(
             {{0, 0}, 0, Piece(ObjectShape::Circle, ObjectType::Candy), {}});
       },
       {H::Candy}},
      {"two plates",
       [](Level& l) {
         l.levelData.LevelPrefabs.push_back(
             Piece(ObjectShape::Circle, ObjectType::None, ObjectShape::None, ObstacleType::Wood2));
       },
       {H::WoodenPlate}},
      {"rainbow goal",
       [](Level& l) {
         l.levelData.goals.push_back({ColorType::None, ObjectType::Rainbow, 20});
       },
       {H::RainbowGoal}},
      // A first piece of shape None is no first piece, whatever else its record holds.
      {"no first piece",
       [](Level& l) { l.FirstObject = Piece(ObjectShape::None, ObjectType::Egg); },
       {}},
      {"triangle with an egg and a plate",
       [](Level& l) {
         // Replaces the circle template. One piece can bring several hints, here three.
         l.levelData.LevelPrefabs = {
             Piece(ObjectShape::Triangle, ObjectType::Egg, ObjectShape::None, ObstacleType::Wood1)};
       },
       {H::Egg, H::Triangle, H::WoodenPlate}},
      {"a still rock and ice",
       [](Level& l) {
         LayoutObstacle rock, ice;
         rock.objectType = ObjectType::Rock;
         ice.objectType = ObjectType::Ice;
         l.LevelObstacles.obstacles = {rock, ice};
       },
       {H::Rock, H::Ice}},
      {"a circling box",
       [](Level& l) {
         // The obstacle's type and its motion are judged separately, so a box that circles yields
         // both a box and a moving obstacle.
         LayoutObstacle box;
         box.objectType = ObjectType::Box;
         box.motion.kind = ObstacleMotion::Kind::Circle;
         l.LevelObstacles.obstacles = {box};
       },
       {H::Box, H::MovingObstacle}},
      {"a chain", [](Level& l) { l.LevelObstacles.chains.push_back({}); }, {H::Chain}},
  };
  for (const Case& c : cases) {
    // Every case edits its own copy, so no element carries over from one to the next.
    Level level = CirclesLevel();
    c.edit(level);
    EXPECT_EQ(HintsOf(level), c.expected) << c.name;
  }
}

TEST(LevelHints, OnlyTheFirstLevelWithAnElementIntroducesIt) {
  // Level 0 stays plain. The egg appears first as a goal in level 1, so the egg template in level
  // 2 introduces only the triangle, and level 3 repeats the triangle but is the first with candy
  // and a rainbow goal.
  std::vector<Level> levels(4, CirclesLevel());
  levels[1].levelData.goals.push_back({ColorType::None, ObjectType::Egg, 3});
  levels[2].levelData.LevelPrefabs = {Piece(ObjectShape::Triangle, ObjectType::Egg)};
  levels[3].levelData.LevelPrefabs = {Piece(ObjectShape::Triangle, ObjectType::Candy)};
  levels[3].levelData.goals.push_back({ColorType::None, ObjectType::Rainbow, 9});

  EXPECT_EQ(HintsIntroducedBy(levels, 0), std::vector<LevelHint>{});
  EXPECT_EQ(HintsIntroducedBy(levels, 1), std::vector<LevelHint>{LevelHint::Egg});
  EXPECT_EQ(HintsIntroducedBy(levels, 2), std::vector<LevelHint>{LevelHint::Triangle});
  EXPECT_EQ(HintsIntroducedBy(levels, 3),
            (std::vector<LevelHint>{LevelHint::Candy, LevelHint::RainbowGoal}));
  // With four levels the valid indices are 0 to 3; one below and one past them give an empty list.
  EXPECT_TRUE(HintsIntroducedBy(levels, -1).empty());
  EXPECT_TRUE(HintsIntroducedBy(levels, 4).empty());
}

TEST(LevelHints, TheShippedLevelsIntroduceOneElementAtATimeFromLevelFive) {
  ContentCatalog content;
  std::vector<std::string> errors;
  ASSERT_TRUE(content.Load(content_test::ContentDir(), errors));
  std::vector<Level> levels = content.levels();
  // "First" means first in play order, so the levels are sorted by their Order field. The sort is
  // stable, which keeps levels of equal Order as the catalog lists them.
  std::stable_sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) {
    return a.levelData.Order < b.levelData.Order;
  });
  // Shown level number -> the hint its first start shows; level 1 has the drag tutorial only.
  using H = LevelHint;
  // The entry at index i belongs to shown level i + 1: the egg at index 4 is level 5 and the
  // moving obstacle at index 20 is level 21. Adding, removing or reordering content levels means
  // updating this table.
  const std::optional<LevelHint> expected[] = {
      std::nullopt, std::nullopt,   std::nullopt,      std::nullopt, H::Egg,       H::Triangle,
      H::Candy,     H::WoodenPlate, H::RainbowGoal,    std::nullopt, std::nullopt, H::Rock,
      std::nullopt, H::Ice,         std::nullopt,      H::Box,       std::nullopt, std::nullopt,
      H::Chain,     std::nullopt,   H::MovingObstacle, std::nullopt, std::nullopt, std::nullopt,
      std::nullopt, std::nullopt,   std::nullopt,      std::nullopt, std::nullopt, std::nullopt};
  // Stops here on a different count, because the loop uses the same index for both lists.
  ASSERT_EQ(levels.size(), std::size(expected));
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    const std::vector<LevelHint> hints = HintsIntroducedBy(levels, i);
    if (expected[i]) {
      // Compares the whole list, so a level that brings a second new element fails even when the
      // expected one is there.
      EXPECT_EQ(hints, std::vector<LevelHint>{*expected[i]}) << "level " << i + 1;
    } else {
      EXPECT_TRUE(hints.empty()) << "level " << i + 1;
    }
  }
}

TEST(LevelHints, EveryHintHasItsOwnKeyAndAShortLine) {
  std::set<std::string> keys;
  for (const LevelHint hint : kLevelHints) {
    // The set drops duplicates, so two hints sharing a key would leave it smaller than
    // kLevelHints.
    keys.emplace(LevelHintKey(hint));
    EXPECT_FALSE(LevelHintText(hint).empty());
    EXPECT_LE(LevelHintText(hint).size(), 48u) << LevelHintText(hint);
  }
  EXPECT_EQ(keys.size(), kLevelHints.size()) << "one hint shown would silence another";
}

}  // namespace
}  // namespace game
