#pragma once

#include <string>

namespace game {

/// What a stretch of time away from the game does to the heart refill countdown.
struct HeartCatchUp {
  int finishedPeriods = 0;   ///< countdowns that ran out meanwhile: a heart each
  int overClockedCount = 0;  ///< of them, the whole periods after the first
  float timer = 0;           ///< seconds left in the countdown afterwards
};

/// The countdown with `countdown` seconds left after `secondsAway` seconds: the running period
/// ends first, then every whole period of `timerDuration` seconds (above 0); what is left of a
/// period keeps counting. Time away below 0 (a clock set back) counts as none.
HeartCatchUp CatchUpHearts(float countdown, double secondsAway, float timerDuration);

/// The countdown as "mm:ss", its seconds truncated toward zero (125.7 reads "02:05"); a countdown
/// below zero reads "00:00".
std::string CountdownText(float timer);

}  // namespace game
