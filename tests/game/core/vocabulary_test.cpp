/*
 * Pins the number and the spelling of the values in the game's enums, since data files hold them.
 * One helper walks a table per enum in both directions, from value to name and from name to value.
 * Further tests check that names must match to the letter and that the list of real colors follows
 * the numbering.
 */
#include "game/core/vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

struct Named {
  const char* name;
  int value;
};

template <class E>
void ExpectNames(const std::vector<Named>& table, std::optional<E> (*fromName)(std::string_view)) {
  // The size check catches a value added to the enum but not to its table. A failure here leaves
  // only this helper, so the tables after it are still checked.
  ASSERT_EQ(EnumNames<E>().size(), table.size());
  for (const Named& row : table) {
    const E value = static_cast<E>(row.value);
    EXPECT_EQ(ToString(value), row.name);
    EXPECT_EQ(fromName(row.name), value) << row.name;
  }
  // The values run from 0 without gaps, so the table's size is the first number past the end. With
  // four shapes that is 4, and like -1 it has the empty name.
  EXPECT_EQ(ToString(static_cast<E>(table.size())), "");
  EXPECT_EQ(ToString(static_cast<E>(-1)), "");
}

TEST(Vocabulary, ValuesAndNamesAreTheDataFormat) {
  ExpectNames<ColorType>({{"None", 0},
                          {"Red", 1},
                          {"Green", 2},
                          {"Blue", 3},
                          {"Orange", 4},
                          {"Pink", 5},
                          {"Purple", 6},
                          {"Yellow", 7},
                          {"DarkBlue", 8}},
                         ColorTypeFromName);
  ExpectNames<ObjectType>({{"None", 0},
                           {"Default", 1},
                           {"Rainbow", 2},
                           {"Egg", 3},
                           {"Candy", 4},
                           {"Ice", 5},
                           {"Rock", 6},
                           {"Box", 7},
                           {"Plane", 8}},
                          ObjectTypeFromName);
  ExpectNames<ObjectShape>({{"None", 0}, {"Circle", 1}, {"Square", 2}, {"Triangle", 3}},
                           ObjectShapeFromName);
  ExpectNames<ObstacleType>({{"None", 0}, {"Wood1", 1}, {"Wood2", 2}}, ObstacleTypeFromName);
  ExpectNames<WoodType>(
      {{"CircleWood", 0}, {"SquareWood", 1}, {"TriangleSmallWood", 2}, {"TriangleBigWood", 3}},
      WoodTypeFromName);
  ExpectNames<GameStates>({{"Tutorial", 0}, {"Start", 1}, {"Finish", 2}}, GameStatesFromName);
  ExpectNames<FinishTypes>({{"Win", 0}, {"Fail", 1}}, FinishTypesFromName);
  // Here 0 is Horizontal and None is 1, so a zeroed value does not mean None as it does for
  // colors.
  ExpectNames<TutorialTypes>({{"Horizontal", 0}, {"None", 1}}, TutorialTypesFromName);
}

TEST(Vocabulary, NamesMatchExactly) {
  // The empty string is refused as well, so the empty name of an out-of-range value does not turn
  // back into a color.
  for (const char* name : {"red", "RED", " Red", "Red ", "", "DarkBlue2", "Dark Blue"})
    EXPECT_EQ(ColorTypeFromName(name), std::nullopt) << '"' << name << '"';
  EXPECT_EQ(ObjectShapeFromName("circle"), std::nullopt);
}

TEST(Vocabulary, RealColorsAreTheEightInTableOrder) {
  ASSERT_EQ(std::size(kRealColors), 8u);
  // Index 0 holds Red, which is 1, and index 7 holds DarkBlue, which is 8; None is left out.
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(static_cast<int>(kRealColors[i]), int(i) + 1);
}

}  // namespace
}  // namespace game
