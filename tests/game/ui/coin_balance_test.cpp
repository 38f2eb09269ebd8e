/*
 * Runs the coin write rule as a table: the held balance, the new value and whether a balance was
 * saved go in, the stored balance and the coins spent come out.
 */
#include "game/ui/coin_balance.h"

#include <gtest/gtest.h>

#include <optional>

namespace game {
namespace {

TEST(CoinBalanceTest, TheFirstWriteStoresTheInitialCoinsAndLaterDropsSpendWholeCoins) {
  const struct {
    const char* name;
    float held, value;
    bool saved;
    float balance;
    std::optional<int> spent;
  } rows[] = {
      {"first write", 0, 7, false, 100, std::nullopt},
      {"first write below the held balance", 50, 10, false, 100, std::nullopt},
      {"the same balance", 120, 120, true, 120, std::nullopt},
      {"a gain", 120, 170.5f, true, 170.5f, std::nullopt},
      {"a price paid", 500, 0, true, 0, 500},
      {"part coins are not counted", 150.5f, 100, true, 100, 50},
      {"a drop of less than a coin counts none", 10.5f, 10, true, 10, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // From 150.5 to 100 the drop of 50.5 counts as 50 spent. A drop of 0.5 counts as 0, which is
    // distinct from the empty result of a gain.
    const CoinBalanceWrite write = WriteCoinBalance(row.held, row.value, row.saved, 100);
    EXPECT_EQ(write.balance, row.balance);
    EXPECT_EQ(write.spent, row.spent);
  }
}

}  // namespace
}  // namespace game
