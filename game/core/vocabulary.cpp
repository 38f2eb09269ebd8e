/*
 * Keeps the spelling of each enumerator in one table per enumeration and serves lookups both ways
 * from it. ToString goes from value to name through NameOf; the FromName functions go back by
 * searching the table that EnumNames hands out. The tables are constants with static storage, so
 * the returned views stay valid for the whole run.
 */
#include "game/core/vocabulary.h"

#include <array>

namespace game {
namespace {

// Every enumeration here runs from 0 without gaps, so a value is its name's index.
constexpr std::array<std::string_view, 9> kColorTypeNames = {
    "None", "Red", "Green", "Blue", "Orange", "Pink", "Purple", "Yellow", "DarkBlue"};
// The sizes are written out: one name too many does not compile, but one too few does, and leaves
// an empty name at the end.
constexpr std::array<std::string_view, 9> kObjectTypeNames = {
    "None", "Default", "Rainbow", "Egg", "Candy", "Ice", "Rock", "Box", "Plane"};
constexpr std::array<std::string_view, 4> kObjectShapeNames = {"None", "Circle", "Square",
                                                               "Triangle"};
// The index is also the number of plates, so "Wood2" must stay at 2.
constexpr std::array<std::string_view, 3> kObstacleTypeNames = {"None", "Wood1", "Wood2"};
constexpr std::array<std::string_view, 4> kWoodTypeNames = {"CircleWood", "SquareWood",
                                                            "TriangleSmallWood", "TriangleBigWood"};
constexpr std::array<std::string_view, 3> kGameStatesNames = {"Tutorial", "Start", "Finish"};
constexpr std::array<std::string_view, 2> kFinishTypesNames = {"Win", "Fail"};
// None is 1 here, not 0 as in the tables above that have it; moving it to the front would swap the
// two names.
constexpr std::array<std::string_view, 2> kTutorialTypesNames = {"Horizontal", "None"};

template <class E, std::size_t N>
std::string_view NameOf(E value, const std::array<std::string_view, N>& names) {
  const auto index = static_cast<std::int64_t>(value);
  // Keeps a number cast from bad data from reading outside the table: for ColorType, both -1 and 9
  // give an empty view.
  if (index < 0 || index >= static_cast<std::int64_t>(N)) return {};
  return names[static_cast<std::size_t>(index)];
}

}  // namespace

// Each specialisation returns a span over its table without copying. EnumFromName relies on them,
// so a new enumeration needs its own here and its declaration in the header.
template <>
std::span<const std::string_view> EnumNames<ColorType>() {
  return kColorTypeNames;
}
template <>
std::span<const std::string_view> EnumNames<ObjectType>() {
  return kObjectTypeNames;
}
template <>
std::span<const std::string_view> EnumNames<ObjectShape>() {
  return kObjectShapeNames;
}
template <>
std::span<const std::string_view> EnumNames<ObstacleType>() {
  return kObstacleTypeNames;
}
template <>
std::span<const std::string_view> EnumNames<WoodType>() {
  return kWoodTypeNames;
}
template <>
std::span<const std::string_view> EnumNames<GameStates>() {
  return kGameStatesNames;
}
template <>
std::span<const std::string_view> EnumNames<FinishTypes>() {
  return kFinishTypesNames;
}
template <>
std::span<const std::string_view> EnumNames<TutorialTypes>() {
  return kTutorialTypesNames;
}

// NameOf accepts any enumeration with any table, so the compiler will not notice a mismatched pair
// in these lines.
std::string_view ToString(ColorType value) { return NameOf(value, kColorTypeNames); }
std::string_view ToString(ObjectType value) { return NameOf(value, kObjectTypeNames); }
std::string_view ToString(ObjectShape value) { return NameOf(value, kObjectShapeNames); }
std::string_view ToString(ObstacleType value) { return NameOf(value, kObstacleTypeNames); }
std::string_view ToString(WoodType value) { return NameOf(value, kWoodTypeNames); }
std::string_view ToString(GameStates value) { return NameOf(value, kGameStatesNames); }
std::string_view ToString(FinishTypes value) { return NameOf(value, kFinishTypesNames); }
std::string_view ToString(TutorialTypes value) { return NameOf(value, kTutorialTypesNames); }

// "Blue" matches at index 3 and gives ColorType::Blue; "blue" matches nothing and gives nullopt.
std::optional<ColorType> ColorTypeFromName(std::string_view name) {
  return EnumFromName<ColorType>(name);
}
std::optional<ObjectType> ObjectTypeFromName(std::string_view name) {
  return EnumFromName<ObjectType>(name);
}
std::optional<ObjectShape> ObjectShapeFromName(std::string_view name) {
  return EnumFromName<ObjectShape>(name);
}
std::optional<ObstacleType> ObstacleTypeFromName(std::string_view name) {
  return EnumFromName<ObstacleType>(name);
}
std::optional<WoodType> WoodTypeFromName(std::string_view name) {
  return EnumFromName<WoodType>(name);
}
std::optional<GameStates> GameStatesFromName(std::string_view name) {
  return EnumFromName<GameStates>(name);
}
std::optional<FinishTypes> FinishTypesFromName(std::string_view name) {
  return EnumFromName<FinishTypes>(name);
}
std::optional<TutorialTypes> TutorialTypesFromName(std::string_view name) {
  return EnumFromName<TutorialTypes>(name);
}

}  // namespace game
