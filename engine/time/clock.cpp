/*
 * Turns calendar date-times into a count of seconds from 1970-01-01 00:00:00 and back, and rests
 * date arithmetic and validation on that pair. The count knows no time zone and gives every day
 * 86400 seconds. The real clock measures elapsed time on the steady clock, but takes the date from
 * the system's local time plus an offset fixed at construction.
 */
#include "engine/time/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// Days from 1970-01-01 to a civil date (proleptic Gregorian), and back.
long long DaysFromCivil(int y, int m, int d) {
  // Years run from March here, so a leap day falls at the end and shifts no later month.
  // 1970-01-01 becomes year 1969, era 4, day 135080 of that era, which gives 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the next civil year, undoing the shift to a March start.
  y = static_cast<int>(yoe) + static_cast<int>(era * 400) + (m <= 2);
}

long long ToSeconds(const DateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime FromSeconds(long long s) {
  long long days = s / 86400;
  long long rest = s % 86400;
  // Division truncates toward zero, so times before 1970 need a borrow: -1 becomes day -1 with
  // 86399 left, 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}
}  // namespace

std::string DateTime::ToString() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return text;
}

bool DateTime::Parse(const std::string& text, DateTime& out) {
  DateTime t;
  int consumed = 0;
  // The widths are upper limits, so single digits pass too; comparing %n with the length rejects
  // trailing text.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour,
                  &t.minute, &t.second, &consumed) != 6 ||
      consumed != static_cast<int>(text.size())) {
    return false;
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59 ||
      t.hour < 0 || t.minute < 0 || t.second < 0) {
    return false;
  }
  // Rejects days past the month's end (2026-02-30) by a round trip.
  if (FromSeconds(ToSeconds(t)) != t) return false;
  out = t;
  return true;
}

// The cast drops fractions toward zero: 1.9 adds one second, -0.5 none.
DateTime DateTime::AddSeconds(double seconds) const {
  return FromSeconds(ToSeconds(*this) + static_cast<long long>(seconds));
}

double DateTime::SecondsSince(const DateTime& earlier) const {
  return static_cast<double>(ToSeconds(*this) - ToSeconds(earlier));
}

namespace {
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DateTime SystemLocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}
}  // namespace

RealClock::RealClock(std::optional<DateTime> localStart) : _start(SteadySeconds()) {
  // Positive when the requested start is ahead of the system: 12:00:00 against 10:00:00 gives
  // 7200.
  if (localStart) _localOffset = localStart->SecondsSince(SystemLocalNow());
}

double RealClock::RealSeconds() const { return SteadySeconds() - _start; }

DateTime RealClock::LocalNow() const { return SystemLocalNow().AddSeconds(_localOffset); }

}  // namespace engine
