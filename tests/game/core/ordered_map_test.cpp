/*
 * Pins down a map that iterates by first insertion: operator[] may add a key, while Value, Find
 * and Contains only look.
 */
#include "game/core/ordered_map.h"

#include "game/core/vocabulary.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace game {
namespace {

using Budget = OrderedMap<ColorType, int>;

std::vector<std::pair<ColorType, int>> Walk(const Budget& budget) {
  return {budget.begin(), budget.end()};
}

TEST(OrderedMapTest, WalksKeysInTheOrderTheyWereFirstAdded) {
  Budget budget;
  budget[ColorType::Yellow] = 2;
  budget[ColorType::Red] = 1;
  budget[ColorType::Yellow] += 3;
  // A bare operator[] is enough to insert the key, with a zero value.
  budget[ColorType::Blue];
  EXPECT_EQ(Walk(budget), (std::vector<std::pair<ColorType, int>>{
                              {ColorType::Yellow, 5}, {ColorType::Red, 1}, {ColorType::Blue, 0}}));
  // In an initializer list the later value wins: Red ends at 3, not 1.
  EXPECT_EQ(Walk(Budget{{ColorType::Red, 1}, {ColorType::Blue, 2}, {ColorType::Red, 3}}),
            (std::vector<std::pair<ColorType, int>>{{ColorType::Red, 3}, {ColorType::Blue, 2}}))
      << "a repeated key keeps its first place";
}

TEST(OrderedMapTest, LookupsOfAMissingKeyAddNothing) {
  const Budget budget{{ColorType::Red, 4}};
  EXPECT_EQ(budget.Value(ColorType::Red), 4);
  EXPECT_EQ(budget.Value(ColorType::Green), 0);
  EXPECT_EQ(budget.Find(ColorType::Green), nullptr);
  EXPECT_FALSE(budget.Contains(ColorType::Green));
  EXPECT_EQ(budget.size(), 1u);
  // Value gives 0 for Green in both maps, yet equality still tells a stored zero from a missing
  // key.
  EXPECT_NE(budget, (Budget{{ColorType::Red, 4}, {ColorType::Green, 0}}));
}

}  // namespace
}  // namespace game
