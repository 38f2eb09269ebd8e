#pragma once

namespace game {

// The level-report records that travel with the level events, filled from the game-data
// manager's counters at the moment of the event (`GameDataManager::Records`). Their field names
// are the names the analytics back end receives, spelled as it spells them.

/// "gameplay_data".
struct GameplayData {
  int time_in_level = 0;  ///< whole seconds of game time
  int target_score = 0;   ///< the sum of the level's goal counts
  int reached_score = 0;  ///< goal pieces collected
};

/// "moves_data".
struct MovesData {
  int used_moves = 0;
  int left_moves = 0;
};

/// "economy_data".
struct EconomyData {
  float coin_balance = 0;
  int coin_spent = 0;
};

/// "boosters_data".
struct BoostersData {
  int bosters_used = 0;  ///< the sum of the four below
  int hammer_used = 0;
  int color_bomb_used = 0;  ///< colour balls
  int bomb_used = 0;
  int airplane_used = 0;
};

/// The four records of one moment.
struct LevelRecords {
  GameplayData gameplay;
  MovesData moves;
  EconomyData economy;
  BoostersData boosters;
};

}  // namespace game
