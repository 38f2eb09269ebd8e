#pragma once

#include "engine/core/math.h"
#include "game/core/vocabulary.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A colour that runs from `start` to `end` over an effect's lifetime.
struct ColorGradient {
  engine::Color start;
  engine::Color end;
};

/// The effect colours of one colour (or of one colourless object kind).
struct ThemePreset {
  engine::Color beadColor;
  ColorGradient centralOrbGradient;
  ColorGradient ringGradient;
  ColorGradient sparkleTrailGradient;
  ColorGradient glowGradient;
  ColorGradient trail;
  ColorGradient trailFlakes;
};

/// The theme of a colourless object kind (the star of an egg goal, say).
struct Test {
  ::game::ThemePreset ThemePreset;
  ::game::ObjectType ObjectType = ::game::ObjectType::None;
};

/// The authored colours (content/theme.json).
struct Theme {
  /// Nine colours indexed by ColorType value: None first, then the eight real colours.
  std::vector<engine::Color> circleColor;
  /// Nine effect themes indexed by ColorType value, None first.
  std::vector<ThemePreset> themePresets;
  /// One entry for each colourless kind that can fly to a goal: Rainbow, Egg, Candy, Ice, Rock,
  /// Box.
  std::vector<Test> ObjectColorPresets;

  /// The preset of the first ObjectColorPresets entry of `type`, or nullptr.
  const ThemePreset* ObjectColorPreset(ObjectType type) const;
};

/// The colourless kinds ObjectColorPresets must cover, in file order.
inline constexpr ObjectType kColorlessGoalTypes[] = {ObjectType::Rainbow, ObjectType::Egg,
                                                     ObjectType::Candy,   ObjectType::Ice,
                                                     ObjectType::Rock,    ObjectType::Box};

/// Reads content/theme.json. On failure returns false, sets `error` to one line naming the file
/// and field, and leaves `out` untouched.
bool LoadTheme(const std::filesystem::path& file, Theme& out, std::string& error);
/// The same from text; `fileName` only names the source in the error line.
bool ParseTheme(std::string_view text, std::string_view fileName, Theme& out, std::string& error);

}  // namespace game
