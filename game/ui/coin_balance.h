#pragma once

#include "game/core/saved_value.h"

#include <optional>

namespace game {

/// The balances a save can hold: nothing spends coins the player lacks, and past 2^24 a float
/// no longer counts coin by coin.
inline constexpr SavedRange<float> kCoinBalanceRange{0, 16'777'216};

/// What one write of the coin balance saves and counts.
struct CoinBalanceWrite {
  /// The balance saved and shown.
  float balance = 0;
  /// The whole coins the write counts as spent; none when it spends nothing.
  std::optional<int> spent;
};

/// The write of `value` over `held`, the balance held since the last write. The very first
/// write, when no balance is `saved` yet, stores a new player's `initialAmount` instead of
/// `value`; a later write below `held` spends the difference, counted in whole coins.
inline CoinBalanceWrite WriteCoinBalance(float held, float value, bool saved, int initialAmount) {
  if (!saved) return {static_cast<float>(initialAmount), std::nullopt};
  if (value < held) return {value, static_cast<int>(held - value)};
  return {value, std::nullopt};
}

}  // namespace game
