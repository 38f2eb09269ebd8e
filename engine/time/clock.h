#pragma once

#include "engine/core/event.h"

#include <optional>
#include <string>

namespace engine {

/// A local calendar date and time, to the second.
struct DateTime {
  int year = 1970, month = 1, day = 1;  ///< month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;

  /// "yyyy-MM-dd HH:mm:ss": the game's text form of a date-time, read back by Parse.
  std::string ToString() const;
  /// Parses the text form; false (and `out` untouched) when the text is not one.
  static bool Parse(const std::string& text, DateTime& out);

  /// Midnight at the start of this date.
  DateTime Date() const { return {year, month, day, 0, 0, 0}; }
  DateTime AddSeconds(double seconds) const;
  /// Seconds from `earlier` to this (negative when this is earlier).
  double SecondsSince(const DateTime& earlier) const;
  auto operator<=>(const DateTime&) const = default;
};

/// The platform's clock: monotonic real time, the local date and time, and the app's pause,
/// resume and quit notifications. The real clock reads the system; the fake one is driven by
/// tests and headless runs.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Monotonic seconds since the clock was made.
  virtual double RealSeconds() const = 0;
  virtual DateTime LocalNow() const = 0;

  Event<bool> onApplicationPause;  ///< true when the app goes to the background, false on return
  Event<> onApplicationQuit;
};

/// The system's clock. Given a local start, local time begins there and runs on with the system's
/// (the offset between the two is fixed when the clock is made).
class RealClock final : public Clock {
 public:
  explicit RealClock(std::optional<DateTime> localStart = std::nullopt);
  double RealSeconds() const override;
  DateTime LocalNow() const override;

 private:
  double _start;
  double _localOffset = 0;  ///< seconds from the system's local time to this clock's
};

class FakeClock final : public Clock {
 public:
  /// The local time a fake clock starts at unless told otherwise.
  static constexpr DateTime kDefaultStart = {2026, 1, 1, 12, 0, 0};

  explicit FakeClock(DateTime now = kDefaultStart) : _now(now) {}
  double RealSeconds() const override { return _seconds; }
  DateTime LocalNow() const override { return _now.AddSeconds(_seconds); }

  /// Moves real time and the local time forward together.
  void Advance(double seconds) { _seconds += seconds; }
  /// Sets the local time now (real time is unaffected).
  void SetLocalNow(DateTime now) { _now = now.AddSeconds(-_seconds); }
  void Pause() { onApplicationPause.Raise(true); }
  void Resume() { onApplicationPause.Raise(false); }
  void Quit() { onApplicationQuit.Raise(); }

 private:
  DateTime _now;
  double _seconds = 0;
};

}  // namespace engine
