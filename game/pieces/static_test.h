#pragma once

namespace game {

/// The game's two fixed switches: parts are drawn with sprites and built by the prefab
/// container, and the leading part of a piece carries mass 1. Nothing changes them.
struct StaticTest {
  static inline bool isNewSystem = true;
  static inline bool isNewMassSystem = true;
};

}  // namespace game
