#pragma once

// Outlines shared by the polygon decomposition tests: the game's ring shapes rebuilt locally
// (rounded squares and triangles belong to the game, not the engine).

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine::polygon_test {

using Paths = std::vector<std::vector<Vector2>>;

constexpr double kTestPi = 3.14159265358979323846;

// `arcs` corners on a circle of `radius`, each rounded by `cornerRadius` with `perCorner`
// (>= 2) points spanning the corner's exterior angle, counter-clockwise.
inline std::vector<Vector2> RoundedRegular(int arcs, float radius, float cornerRadius,
                                           int perCorner, float rotationDegrees) {
  std::vector<Vector2> out;
  const double exterior = 2 * kTestPi / arcs;
  // The corner circle touches both sides, so its centre sits r / cos(exterior / 2) inside.
  const double centre = radius - cornerRadius / std::cos(exterior / 2);
  for (int c = 0; c < arcs; ++c) {
    const double mid = rotationDegrees * kTestPi / 180 + c * exterior;
    for (int k = 0; k < perCorner; ++k) {
      const double a = mid - exterior / 2 + exterior * k / (perCorner - 1);
      out.push_back({static_cast<float>(centre * std::cos(mid) + cornerRadius * std::cos(a)),
                     static_cast<float>(centre * std::sin(mid) + cornerRadius * std::sin(a))});
    }
  }
  return out;
}

inline std::vector<Vector2> RoundedSquare(float radius, float cornerRadius, int perCorner) {
  return RoundedRegular(4, radius, cornerRadius, perCorner, 45);
}

inline std::vector<Vector2> RoundedTriangle(float radius, float cornerRadius, int perCorner) {
  return RoundedRegular(3, radius, cornerRadius, perCorner, 90);
}

// A square of half side `half` whose sides carry `perSide` points each, corners included once:
// straight runs of collinear points.
inline std::vector<Vector2> SquareWithSidePoints(float half, int perSide) {
  const Vector2 corners[] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  std::vector<Vector2> out;
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k < perSide - 1; ++k)
      out.push_back(Vector2::Lerp(corners[c], corners[(c + 1) % 4],
                                  static_cast<float>(k) / static_cast<float>(perSide - 1)));
  }
  return out;
}

inline std::vector<Vector2> Moved(std::vector<Vector2> path, Vector2 by) {
  for (Vector2& p : path) p += by;
  return path;
}

inline std::vector<Vector2> Reversed(std::vector<Vector2> path) {
  std::reverse(path.begin(), path.end());
  return path;
}

struct GoodCase {
  std::string name;
  Paths paths;
  int maxPieces;  // what a sound merge reaches; a runaway triangulation goes far beyond
};

inline std::vector<GoodCase> GoodCases() {
  std::vector<Vector2> doubled;  // every point twice and the first repeated at the end
  for (Vector2 p : RegularOutline(16, 1)) doubled.insert(doubled.end(), {p, p});
  doubled.push_back(doubled.front());
  return {
      {"circle 16/16", {RegularOutline(16, 1), RegularOutline(16, 0.7f)}, 16},
      {"circle 16/16 staggered", {RegularOutline(16, 1), RegularOutline(16, 0.7f, 11.25f)}, 16},
      {"circle 32/24", {RegularOutline(32, 1), RegularOutline(24, 0.6f)}, 24},
      {"circle 12/20", {RegularOutline(12, 1), RegularOutline(20, 0.5f)}, 20},
      {"circle 64/48", {RegularOutline(64, 1), RegularOutline(48, 0.8f)}, 48},
      {"thin circle 32/32", {RegularOutline(32, 1), RegularOutline(32, 0.94f)}, 32},
      {"clockwise circle 16/16",
       {Reversed(RegularOutline(16, 1)), Reversed(RegularOutline(16, 0.7f))},
       16},
      {"doubled points 16/16", {doubled, RegularOutline(16, 0.7f)}, 16},
      {"rounded square 16/16", {RoundedSquare(1, 0.25f, 4), RoundedSquare(0.7f, 0.15f, 4)}, 16},
      {"rounded square 16/12", {RoundedSquare(1, 0.25f, 4), RoundedSquare(0.7f, 0.15f, 3)}, 12},
      {"rounded triangle 12/12",
       {RoundedTriangle(1, 0.2f, 4), RoundedTriangle(0.6f, 0.12f, 4)},
       12},
      {"rounded triangle 15/9", {RoundedTriangle(1, 0.2f, 5), RoundedTriangle(0.6f, 0.12f, 3)}, 9},
      {"square around circle", {RoundedSquare(1, 0.2f, 3), RegularOutline(20, 0.6f)}, 20},
      {"square with side points around circle",
       {SquareWithSidePoints(1, 4), RegularOutline(16, 0.6f)},
       16},
      {"two holes",
       {RegularOutline(32, 2), Moved(RegularOutline(16, 0.5f), {0.8f, 0}),
        Moved(RegularOutline(16, 0.5f), {-0.8f, 0})},
       32},
      // Both holes bridge to the notch, so the second bridge must pick the right visit of it.
      {"two holes at one notch",
       {{{-3, -2}, {3, -2}, {3, 2}, {0, 0.5f}, {-3, 2}},
        Moved(RegularOutline(8, 0.2f), {0.9f, 0.4f}),
        Moved(RegularOutline(8, 0.2f), {-0.9f, 0.4f})},
       16},
      // The second hole stands between the first and its nearest outline points.
      {"hole behind a hole",
       {RegularOutline(32, 2), Moved(RegularOutline(16, 0.2f), {0.8f, 0}),
        Moved(RegularOutline(16, 0.2f), {1.4f, 0})},
       32},
      {"convex 20-gon", {RegularOutline(20, 1)}, 4},  // 3 is the least; greedy merging gets 4
      {"concave L", {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, 2},
  };
}

// An outline of up to 40 points sorted by angle around the origin at random radii (concave,
// unevenly spaced), half of them around a random regular hole. Some are refused (a long edge
// crossing the outline or the hole); the rest must decompose.
inline Paths RandomStar(Random& random) {
  std::vector<float> angles;
  const int points = random.Range(5, 41);
  for (int i = 0; i < points; ++i) angles.push_back(random.Range(0.0f, 360.0f));
  std::sort(angles.begin(), angles.end());
  Paths paths(1);
  for (float a : angles) {
    const float r = random.Range(0.4f, 1.0f);
    const Vector2 p{r * std::cos(a * kDeg2Rad), r * std::sin(a * kDeg2Rad)};
    // Points this close would be merged, which changes the area the tests expect.
    if (paths[0].empty() || (Vector2::Distance(p, paths[0].back()) > 0.01f &&
                             Vector2::Distance(p, paths[0].front()) > 0.01f))
      paths[0].push_back(p);
  }
  if (random.Value() < 0.5f) {
    paths.push_back(
        RegularOutline(random.Range(3, 17), random.Range(0.1f, 0.3f), random.Range(0.0f, 360.0f)));
  }
  return paths;
}

}  // namespace engine::polygon_test
