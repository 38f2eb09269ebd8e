#include "game/core/saved_value.h"

#include "engine/core/log.h"
#include "engine/store/player_prefs.h"

#include <charconv>

namespace game {
namespace {

/// The shortest text that reads back as `value` ("7", "1e+10", "nan").
template <class T>
std::string Shown(T value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

template <class T>
T Checked(const std::string& key, T fallback, SavedRange<T> range, T (*get)(const std::string&, T),
          void (*set)(const std::string&, T), const char* typeName) {
  if (!engine::PlayerPrefs::HasKey(key)) return fallback;
  // The store answers the default asked for when the key holds another type; a second default
  // tells that apart from a saved 0.
  const T value = get(key, T{0});
  const bool otherType = value == T{0} && get(key, T{1}) == T{1};
  if (!otherType && value >= range.min && value <= range.max) return value;
  const std::string reason = otherType ? "holds no " + std::string(typeName)
                                       : "reads " + Shown(value) + ", outside " + Shown(range.min) +
                                             " to " + Shown(range.max);
  engine::Log::Error("saved state: \"" + key + "\" " + reason + "; " + Shown(fallback) +
                     " is used in its place");
  set(key, fallback);
  return fallback;
}

}  // namespace

int SavedInt(const std::string& key, int fallback, SavedRange<int> range) {
  return Checked(key, fallback, range, &engine::PlayerPrefs::GetInt, &engine::PlayerPrefs::SetInt,
                 "whole number");
}

float SavedFloat(const std::string& key, float fallback, SavedRange<float> range) {
  return Checked(key, fallback, range, &engine::PlayerPrefs::GetFloat,
                 &engine::PlayerPrefs::SetFloat, "number");
}

bool SavedSwitch(const std::string& key) { return SavedInt(key, 0, kSavedSwitch) == 1; }

}  // namespace game
