#include "game/lives/heart_refill.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {
namespace {

/// More periods than any count of hearts needs; a clock set centuries ahead stays within an int.
constexpr double kMostPeriods = 1e9;

}  // namespace

HeartCatchUp CatchUpHearts(float countdown, double secondsAway, float timerDuration) {
  // A clock set back since the quit would make the time away negative: it never takes time off
  // the countdown.
  const double away = std::max(0.0, secondsAway);
  HeartCatchUp result;
  if (away < countdown) {
    result.timer = static_cast<float>(countdown - away);
    return result;
  }
  const double rest = away - countdown;
  result.overClockedCount = static_cast<int>(std::min(rest / timerDuration, kMostPeriods));
  result.finishedPeriods = 1 + result.overClockedCount;
  result.timer = static_cast<float>(timerDuration - std::fmod(rest, timerDuration));
  return result;
}

std::string CountdownText(float timer) {
  // The countdown dips below zero for the frame before its heart; it never reads negative.
  const int t = std::max(0, static_cast<int>(timer));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
  return text;
}

}  // namespace game
