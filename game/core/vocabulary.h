#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace game {

// The numeric values are part of the saved and authored data and index the colour and template
// tables, so they never change.

/// The colour of a coloured layer, an inside shape, a plate or a goal; None is no colour.
enum class ColorType : std::int32_t {
  None = 0,
  Red = 1,
  Green = 2,
  Blue = 3,
  Orange = 4,
  Pink = 5,
  Purple = 6,
  Yellow = 7,
  DarkBlue = 8,
};

/// What a piece part, an inside object or a goal is.
enum class ObjectType : std::int32_t {
  None = 0,
  Default = 1,
  Rainbow = 2,
  Egg = 3,
  Candy = 4,
  Ice = 5,
  Rock = 6,
  Box = 7,
  Plane = 8,
};

enum class ObjectShape : std::int32_t { None = 0, Circle = 1, Square = 2, Triangle = 3 };

/// Wooden plates on a piece's outermost layer; the value is the number of plates.
enum class ObstacleType : std::int32_t { None = 0, Wood1 = 1, Wood2 = 2 };

/// Which plate sprite set a plate uses.
enum class WoodType : std::int32_t {
  CircleWood = 0,
  SquareWood = 1,
  TriangleSmallWood = 2,
  TriangleBigWood = 3,
};

enum class GameStates : std::int32_t { Tutorial = 0, Start = 1, Finish = 2 };

enum class FinishTypes : std::int32_t { Win = 0, Fail = 1 };

enum class TutorialTypes : std::int32_t { Horizontal = 0, None = 1 };

/// The eight real colours in table order (every colour but None).
inline constexpr ColorType kRealColors[] = {
    ColorType::Red,  ColorType::Green,  ColorType::Blue,   ColorType::Orange,
    ColorType::Pink, ColorType::Purple, ColorType::Yellow, ColorType::DarkBlue,
};

// Names are spelled exactly as the enumerators. ToString of a value outside the enumeration
// is empty; FromName is exact and case-sensitive.

std::string_view ToString(ColorType value);
std::string_view ToString(ObjectType value);
std::string_view ToString(ObjectShape value);
std::string_view ToString(ObstacleType value);
std::string_view ToString(WoodType value);
std::string_view ToString(GameStates value);
std::string_view ToString(FinishTypes value);
std::string_view ToString(TutorialTypes value);

std::optional<ColorType> ColorTypeFromName(std::string_view name);
std::optional<ObjectType> ObjectTypeFromName(std::string_view name);
std::optional<ObjectShape> ObjectShapeFromName(std::string_view name);
std::optional<ObstacleType> ObstacleTypeFromName(std::string_view name);
std::optional<WoodType> WoodTypeFromName(std::string_view name);
std::optional<GameStates> GameStatesFromName(std::string_view name);
std::optional<FinishTypes> FinishTypesFromName(std::string_view name);
std::optional<TutorialTypes> TutorialTypesFromName(std::string_view name);

/// Every name of an enumeration in value order (for messages and loops). The type is chosen by
/// the template argument: `EnumNames<ColorType>()`.
template <class E>
std::span<const std::string_view> EnumNames();
template <>
std::span<const std::string_view> EnumNames<ColorType>();
template <>
std::span<const std::string_view> EnumNames<ObjectType>();
template <>
std::span<const std::string_view> EnumNames<ObjectShape>();
template <>
std::span<const std::string_view> EnumNames<ObstacleType>();
template <>
std::span<const std::string_view> EnumNames<WoodType>();
template <>
std::span<const std::string_view> EnumNames<GameStates>();
template <>
std::span<const std::string_view> EnumNames<FinishTypes>();
template <>
std::span<const std::string_view> EnumNames<TutorialTypes>();

/// The value named `name` of enumeration E, for code generic over the enumeration.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
  const auto names = EnumNames<E>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace game
