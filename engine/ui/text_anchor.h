#pragma once

namespace engine {

/// Where content sits in a rectangle: row (upper, middle, lower) then column (left, centre,
/// right).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// 0 (left), 0.5 or 1 (right).
inline float HorizontalAlignment(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
/// 0 (lower), 0.5 or 1 (upper), y up.
inline float VerticalAlignment(TextAnchor anchor) {
  return 1.0f - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace engine
