#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

// Geometry is evaluated in double on the input float points. Pieces reuse those points
// unchanged, so no rounding happens between the checks here and the physics library.
struct D2 {
  double x, y;
};

D2 ToD(Vector2 v) { return {v.x, v.y}; }
D2 operator-(D2 a, D2 b) { return {a.x - b.x, a.y - b.y}; }
double Cross(D2 a, D2 b) { return a.x * b.y - a.y * b.x; }
double Dot(D2 a, D2 b) { return a.x * b.x + a.y * b.y; }
double Length(D2 a) { return std::sqrt(Dot(a, a)); }
// > 0 when c is left of the line a->b.
double Orient(D2 a, D2 b, D2 c) { return Cross(b - a, c - a); }

// Smallest sine of the angle at an edge's start between the edge and any other vertex of a
// piece; float cross products err by about 1e-7 of the same scale.
constexpr double kHullMarginSine = 1e-5;

enum class Turn { Convex, Collinear, Reflex, Reverse };

// How the path a -> b -> c turns at b (a, b, c distinct).
Turn Classify(D2 a, D2 b, D2 c) {
  const D2 u = b - a;
  const D2 v = c - b;
  const double sine = Cross(u, v) / (Length(u) * Length(v));
  if (sine > kMinTurnSine) return Turn::Convex;
  if (sine < -kMinTurnSine) return Turn::Reflex;
  return Dot(u, v) > 0 ? Turn::Collinear : Turn::Reverse;
}

bool OnSegment(D2 a, D2 b, D2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Closed segments: touching counts.
bool SegmentsTouch(D2 a, D2 b, D2 c, D2 d) {
  if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
      std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
    return false;
  const double d1 = Orient(c, d, a);
  const double d2 = Orient(c, d, b);
  const double d3 = Orient(a, b, c);
  const double d4 = Orient(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
         (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

double PointSegmentDistance(D2 p, D2 a, D2 b) {
  const D2 ab = b - a;
  const double t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0, 1.0);
  const D2 q{a.x + ab.x * t, a.y + ab.y * t};
  return Length(p - q);
}

// Whether p is farther than `margin` from the bounding box of a and b: then it is farther
// from the segment too.
bool FarFromBox(D2 p, D2 a, D2 b, double margin) {
  return p.x < std::min(a.x, b.x) - margin || p.x > std::max(a.x, b.x) + margin ||
         p.y < std::min(a.y, b.y) - margin || p.y > std::max(a.y, b.y) + margin;
}

std::string Format(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3g", v);
  return buffer;
}

std::string PathName(int index) { return "path " + std::to_string(index); }

// A cleaned path: ids index the shared point list; source is each point's index in the input
// path, for messages. Interior on the left: the outline counter-clockwise, holes clockwise.
struct Loop {
  std::vector<int> ids;
  std::vector<int> source;
};

class Decomposer {
 public:
  explicit Decomposer(int maxVertices) : _maxVertices(maxVertices) {}

  std::string Run(const std::vector<std::vector<Vector2>>& paths,
                  std::vector<ConvexPiece>* pieces) {
    for (int i = 0; i < static_cast<int>(paths.size()); ++i) {
      if (std::string e = AddPath(paths[i], i); !e.empty()) return e;
    }
    if (std::string e = CheckLayout(); !e.empty()) return e;
    std::vector<int> polygon;
    if (std::string e = Bridge(&polygon); !e.empty()) return e;
    std::vector<std::vector<int>> triangles;
    if (std::string e = Triangulate(polygon, &triangles); !e.empty()) return e;
    MakeDelaunay(&triangles);
    return Finish(Merge(std::move(triangles)), pieces);
  }

 private:
  D2 P(int id) const { return _d[id]; }

  std::string AddPath(const std::vector<Vector2>& in, int index) {
    const std::string name = PathName(index);
    if (in.size() < 3) return name + ": fewer than 3 points (" + std::to_string(in.size()) + ")";
    for (size_t k = 0; k < in.size(); ++k) {
      if (!std::isfinite(in[k].x) || !std::isfinite(in[k].y))
        return name + ": point " + std::to_string(k) + " is not finite";
    }
    // Merging near duplicates (a repeated closing point, doubled points) is harmless for a
    // collider and keeps every later point pair apart by at least kMinVertexSpacing.
    std::vector<int> keep;
    for (int k = 0; k < static_cast<int>(in.size()); ++k) {
      if (keep.empty() || Vector2::Distance(in[k], in[keep.back()]) >= kMinVertexSpacing)
        keep.push_back(k);
    }
    while (keep.size() > 1 &&
           Vector2::Distance(in[keep.back()], in[keep.front()]) < kMinVertexSpacing)
      keep.pop_back();
    if (keep.size() < 3) {
      return name + ": fewer than 3 distinct points (points closer than " +
             Format(kMinVertexSpacing) + " are merged)";
    }
    auto at = [&](size_t i) { return ToD(in[keep[i % keep.size()]]); };

    size_t far = 0;
    for (size_t i = 1; i < keep.size(); ++i) {
      if (Length(at(i) - at(0)) > Length(at(far) - at(0))) far = i;
    }
    double deviation = 0;
    for (size_t i = 0; i < keep.size(); ++i) {
      deviation =
          std::max(deviation, std::fabs(Orient(at(0), at(far), at(i))) / Length(at(far) - at(0)));
    }
    if (deviation < kWeldDistance) return name + ": all points lie on one line";

    for (size_t i = 0; i < keep.size(); ++i) {
      if (Classify(at(i + keep.size() - 1), at(i), at(i + 1)) == Turn::Reverse)
        return name + ": doubles back on itself at point " + std::to_string(keep[i]);
    }
    for (bool removed = true; removed && keep.size() > 3;) {
      removed = false;
      for (size_t i = 0; i < keep.size(); ++i) {
        if (Classify(at(i + keep.size() - 1), at(i), at(i + 1)) == Turn::Collinear) {
          keep.erase(keep.begin() + static_cast<std::ptrdiff_t>(i));
          removed = true;
          break;
        }
      }
    }

    const size_t n = keep.size();
    std::vector<D2> q(n + 1);
    for (size_t i = 0; i <= n; ++i) q[i] = at(i);
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = i + 2; j < n; ++j) {
        if (i == 0 && j == n - 1) continue;  // adjacent through the closing edge
        if (SegmentsTouch(q[i], q[i + 1], q[j], q[j + 1])) {
          return name + ": crosses itself (edges " + std::to_string(keep[i]) + " and " +
                 std::to_string(keep[j]) + ")";
        }
      }
    }
    double area = 0;
    for (size_t i = 0; i < n; ++i) area += Cross(q[i], q[i + 1]);
    area /= 2;
    if (std::fabs(area) < kMinPieceArea)
      return name + ": zero or near-zero area (" + Format(std::fabs(area)) + ")";
    if ((index == 0) != (area > 0)) std::reverse(keep.begin(), keep.end());

    Loop loop;
    const int first = static_cast<int>(_points.size());
    const int count = static_cast<int>(keep.size());
    for (int i = 0; i < count; ++i) {
      loop.ids.push_back(first + i);
      loop.source.push_back(keep[i]);
      _points.push_back(in[keep[i]]);
      _d.push_back(ToD(in[keep[i]]));
      _neighbours.push_back({first + (i + count - 1) % count, first + (i + 1) % count});
    }
    _loops.push_back(std::move(loop));
    return "";
  }

  bool Inside(D2 p, const Loop& loop) const {
    bool inside = false;
    const size_t n = loop.ids.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const D2 a = P(loop.ids[i]);
      const D2 b = P(loop.ids[j]);
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside;
  }

  // Every point of loop `a` keeps kMinVertexSpacing from every point and edge of loop `b`.
  // Within one loop a point's own edges are skipped, and so are the next edges on: a sharp
  // corner there is a narrow spike, not a pinch, and its triangle is still a sound piece.
  std::string CheckClearance(int a, int b) const {
    const Loop& la = _loops[a];
    const Loop& lb = _loops[b];
    const size_t na = la.ids.size();
    const size_t nb = lb.ids.size();
    auto problem = [&](size_t i, double d, const std::string& what, size_t j) {
      return PathName(a) + ": point " + std::to_string(la.source[i]) + " is " + Format(d) +
             " from " + what + " " + std::to_string(lb.source[j]) +
             (a == b ? "" : " of " + PathName(b)) + " (minimum clearance " +
             Format(kMinVertexSpacing) + ")";
    };
    for (size_t i = 0; i < na; ++i) {
      const D2 p = P(la.ids[i]);
      for (size_t j = 0; j < nb; ++j) {
        // Steps from point i forward to point j, within one loop.
        const size_t ahead = j >= i ? j - i : j + nb - i;
        const D2 e0 = P(lb.ids[j]);
        const D2 e1 = P(lb.ids[j + 1 < nb ? j + 1 : 0]);
        if (FarFromBox(p, e0, e1, kMinVertexSpacing)) continue;
        if (a != b || (ahead != 0 && ahead != 1 && ahead != nb - 1)) {
          const double d = Length(p - e0);
          if (d < kMinVertexSpacing) return problem(i, d, "point", j);
        }
        if (a == b && (ahead == 0 || ahead == 1 || ahead == nb - 1 || ahead == nb - 2)) continue;
        const double d = PointSegmentDistance(p, e0, e1);
        if (d < kMinVertexSpacing) return problem(i, d, "edge", j);
      }
    }
    return "";
  }

  std::string CheckLayout() const {
    const int count = static_cast<int>(_loops.size());
    for (int a = 0; a < count; ++a) {
      if (std::string e = CheckClearance(a, a); !e.empty()) return e;
    }
    for (int a = 0; a < count; ++a) {
      for (int b = a + 1; b < count; ++b) {
        const Loop& la = _loops[a];
        const Loop& lb = _loops[b];
        const size_t na = la.ids.size();
        const size_t nb = lb.ids.size();
        for (size_t i = 0; i < na; ++i) {
          for (size_t j = 0; j < nb; ++j) {
            if (SegmentsTouch(P(la.ids[i]), P(la.ids[i + 1 < na ? i + 1 : 0]), P(lb.ids[j]),
                              P(lb.ids[j + 1 < nb ? j + 1 : 0]))) {
              return PathName(b) + " crosses " + PathName(a) + " (edge " +
                     std::to_string(lb.source[j]) + " of " + PathName(b) + ", edge " +
                     std::to_string(la.source[i]) + " of " + PathName(a) + ")";
            }
          }
        }
        if (std::string e = CheckClearance(b, a); !e.empty()) return e;
        if (std::string e = CheckClearance(a, b); !e.empty()) return e;
        if (a == 0) {
          if (!Inside(P(lb.ids[0]), la))
            return PathName(b) + " is not inside the outer " + PathName(0);
        } else if (Inside(P(lb.ids[0]), la)) {
          return PathName(b) + " lies inside hole " + PathName(a);
        } else if (Inside(P(la.ids[0]), lb)) {
          return PathName(a) + " lies inside hole " + PathName(b);
        }
      }
    }
    return "";
  }

  // Direction d leaves vertex b into the interior, which lies left of a -> b -> c.
  static bool InCone(D2 a, D2 b, D2 c, D2 d) {
    const D2 in = b - a;
    const D2 out = c - b;
    if (Cross(in, out) > 0) return Cross(out, d) > 0 && Cross(in, d) > 0;
    return Cross(out, d) > 0 || Cross(in, d) > 0;
  }

  // No edge of the polygon so far or of a hole still to come touches segment v-m away from
  // its ends.
  bool Clear(const std::vector<int>& polygon, size_t hole, int v, int m) const {
    const D2 pv = P(v);
    const D2 pm = P(m);
    auto blocks = [&](int e0, int e1) {
      return e0 != v && e0 != m && e1 != v && e1 != m && SegmentsTouch(pv, pm, P(e0), P(e1));
    };
    for (size_t i = 0; i < polygon.size(); ++i) {
      if (blocks(polygon[i], polygon[(i + 1) % polygon.size()])) return false;
    }
    for (size_t h = hole; h < _loops.size(); ++h) {
      const std::vector<int>& ids = _loops[h].ids;
      for (size_t i = 0; i < ids.size(); ++i) {
        if (blocks(ids[i], ids[(i + 1) % ids.size()])) return false;
      }
    }
    return true;
  }

  // Joins each hole to the polygon by its shortest clear bridge, walked once each way, which
  // leaves one weakly simple polygon.
  std::string Bridge(std::vector<int>* polygon) const {
    *polygon = _loops[0].ids;
    for (size_t h = 1; h < _loops.size(); ++h) {
      const std::vector<int>& hole = _loops[h].ids;
      const size_t nh = hole.size();
      const size_t np = polygon->size();
      // Pairs that leave both ends into the interior, nearest first.
      std::vector<std::pair<double, std::pair<size_t, size_t>>> candidates;
      for (size_t m = 0; m < nh; ++m) {
        const D2 pm = P(hole[m]);
        for (size_t k = 0; k < np; ++k) {
          const D2 pv = P((*polygon)[k]);
          if (InCone(P(hole[(m + nh - 1) % nh]), pm, P(hole[(m + 1) % nh]), pv - pm) &&
              InCone(P((*polygon)[(k + np - 1) % np]), pv, P((*polygon)[(k + 1) % np]), pm - pv))
            candidates.push_back({Dot(pv - pm, pv - pm), {m, k}});
        }
      }
      const auto nearer = [](const auto& x, const auto& y) { return x > y; };
      std::make_heap(candidates.begin(), candidates.end(), nearer);
      bool joined = false;
      while (!candidates.empty()) {
        std::pop_heap(candidates.begin(), candidates.end(), nearer);
        const auto [m, k] = candidates.back().second;
        candidates.pop_back();
        const int im = hole[m];
        const int iv = (*polygon)[k];
        if (!Clear(*polygon, h, iv, im)) continue;
        std::vector<int> joinedPolygon(polygon->begin(),
                                       polygon->begin() + static_cast<std::ptrdiff_t>(k) + 1);
        for (size_t i = 0; i <= nh; ++i) joinedPolygon.push_back(hole[(m + i) % nh]);
        joinedPolygon.insert(joinedPolygon.end(), polygon->begin() + static_cast<std::ptrdiff_t>(k),
                             polygon->end());
        *polygon = std::move(joinedPolygon);
        joined = true;
        break;
      }
      if (!joined) return PathName(static_cast<int>(h)) + ": no clear bridge to the outline";
    }
    return "";
  }

  // Ear clipping that cuts the best-shaped ear first. Ears of a bridged polygon may touch the
  // other visit of a bridge end, so those visits are checked by their edges, not as points.
  std::string Triangulate(const std::vector<int>& polygon,
                          std::vector<std::vector<int>>* triangles) const {
    const int n = static_cast<int>(polygon.size());
    std::vector<int> prev(n), next(n);
    for (int i = 0; i < n; ++i) {
      prev[i] = (i + n - 1) % n;
      next[i] = (i + 1) % n;
    }
    // An ear's quality is its shape (1 for equilateral); below zero it is no ear.
    auto quality = [&](int i) -> double {
      const int p = prev[i];
      const int q = next[i];
      const int ids[3] = {polygon[p], polygon[i], polygon[q]};
      if (ids[0] == ids[1] || ids[1] == ids[2] || ids[0] == ids[2]) return -1;
      const D2 c[3] = {P(ids[0]), P(ids[1]), P(ids[2])};
      // Any left turn will do: a sliver forced here is flipped away or merged later.
      if (Orient(c[0], c[1], c[2]) <= 0) return -1;
      const D2 lo{std::min({c[0].x, c[1].x, c[2].x}), std::min({c[0].y, c[1].y, c[2].y})};
      const D2 hi{std::max({c[0].x, c[1].x, c[2].x}), std::max({c[0].y, c[1].y, c[2].y})};
      for (int j = next[q]; j != p; j = next[j]) {
        const int id = polygon[j];
        const int corner = id == ids[0] ? 0 : id == ids[1] ? 1 : id == ids[2] ? 2 : -1;
        if (corner < 0) {
          const D2 x = P(id);
          if (x.x < lo.x || x.x > hi.x || x.y < lo.y || x.y > hi.y) continue;
          if (Orient(c[0], c[1], x) >= 0 && Orient(c[1], c[2], x) >= 0 &&
              Orient(c[2], c[0], x) >= 0)
            return -1;
          continue;
        }
        // Another visit of a corner (a bridge end): its edges must stay out of the triangle.
        const D2 at = c[corner];
        const D2 toNext = c[(corner + 1) % 3] - at;
        const D2 toPrev = c[(corner + 2) % 3] - at;
        for (int other : {prev[j], next[j]}) {
          const D2 d = P(polygon[other]) - at;
          if (Cross(toNext, d) > 0 && Cross(d, toPrev) > 0) return -1;
        }
      }
      const double area = Orient(c[0], c[1], c[2]) / 2;
      const double edges = Dot(c[1] - c[0], c[1] - c[0]) + Dot(c[2] - c[1], c[2] - c[1]) +
                           Dot(c[0] - c[2], c[0] - c[2]);
      return 4 * std::sqrt(3.0) * area / edges;
    };
    std::vector<double> ear(n);
    for (int i = 0; i < n; ++i) ear[i] = quality(i);
    int start = 0;
    for (int left = n; left > 3;) {
      int best = -1;
      int i = start;
      do {
        if (ear[i] >= 0 && (best < 0 || ear[i] > ear[best])) best = i;
        i = next[i];
      } while (i != start);
      if (best < 0) {
        // Cached ear states are only refreshed next to each cut; look again everywhere once.
        bool found = false;
        do {
          ear[i] = quality(i);
          found = found || ear[i] >= 0;
          i = next[i];
        } while (i != start);
        if (!found) return "path 0: could not be triangulated (degenerate geometry)";
        continue;
      }
      if ((ear[best] = quality(best)) < 0) continue;
      triangles->push_back({polygon[prev[best]], polygon[best], polygon[next[best]]});
      next[prev[best]] = next[best];
      prev[next[best]] = prev[best];
      start = prev[best];
      ear[prev[best]] = quality(prev[best]);
      ear[next[best]] = quality(next[best]);
      --left;
    }
    const int a = prev[start];
    const int c = next[start];
    if (quality(start) < 0) return "path 0: could not be triangulated (degenerate geometry)";
    triangles->push_back({polygon[a], polygon[start], polygon[c]});
    return "";
  }

  // The convex corners of `ids` if it is convex (collinear points allowed), else -1.
  int ConvexCorners(const std::vector<int>& ids) const {
    const size_t n = ids.size();
    for (size_t i = 0; i < n; ++i) {
      if (std::find(ids.begin() + static_cast<std::ptrdiff_t>(i) + 1, ids.end(), ids[i]) !=
          ids.end())
        return -1;
    }
    int corners = 0;
    for (size_t i = 0; i < n; ++i) {
      switch (Classify(P(ids[(i + n - 1) % n]), P(ids[i]), P(ids[(i + 1) % n]))) {
        case Turn::Convex:
          ++corners;
          break;
        case Turn::Collinear:
          break;
        case Turn::Reflex:
        case Turn::Reverse:
          return -1;
      }
    }
    return corners;
  }

  static std::uint64_t EdgeKey(int a, int b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
           static_cast<std::uint32_t>(b);
  }

  // Flips diagonals until every one is locally Delaunay (the outline stays, bridges may go):
  // the triangles become as well shaped as the outline allows, a zipper of spokes across a
  // ring, which the merge joins into few pieces.
  void MakeDelaunay(std::vector<std::vector<int>>* triangles) const {
    std::vector<std::vector<int>>& tris = *triangles;
    std::unordered_map<std::uint64_t, int> owner;
    std::vector<std::pair<int, int>> pending;
    for (int t = 0; t < static_cast<int>(tris.size()); ++t) {
      for (size_t i = 0; i < 3; ++i) {
        owner[EdgeKey(tris[t][i], tris[t][(i + 1) % 3])] = t;
        pending.push_back({tris[t][i], tris[t][(i + 1) % 3]});
      }
    }
    auto third = [](const std::vector<int>& t, int a, int b) {
      for (int v : t) {
        if (v != a && v != b) return v;
      }
      return a;
    };
    // Each flip raises the sorted angle list of the triangulation, so this ends; the cap only
    // guards against rounding ping-pong.
    for (size_t flips = 0; !pending.empty() && flips < 16 * tris.size() * tris.size();) {
      const auto [a, b] = pending.back();
      pending.pop_back();
      const auto ab = owner.find(EdgeKey(a, b));
      const auto ba = owner.find(EdgeKey(b, a));
      if (ab == owner.end() || ba == owner.end()) continue;
      const int t1 = ab->second;  // a, b, c counter-clockwise
      const int t2 = ba->second;  // b, a, d counter-clockwise
      const int c = third(tris[t1], a, b);
      const int d = third(tris[t2], a, b);
      if (c == d || c == a || d == a) continue;
      const D2 pa = P(a) - P(d), pb = P(b) - P(d), pc = P(c) - P(d);
      const double scale = std::max({Dot(pa, pa), Dot(pb, pb), Dot(pc, pc)});
      const double inCircle =
          Dot(pa, pa) * Cross(pb, pc) - Dot(pb, pb) * Cross(pa, pc) + Dot(pc, pc) * Cross(pa, pb);
      if (inCircle <= 1e-9 * scale * scale) continue;
      // The quad a, d, b, c must be strictly convex at a and b for c-d to lie inside it.
      if (Classify(P(c), P(a), P(d)) != Turn::Convex || Classify(P(d), P(b), P(c)) != Turn::Convex)
        continue;
      owner.erase(ab);
      owner.erase(ba);
      tris[t1] = {a, d, c};
      tris[t2] = {d, b, c};
      for (int t : {t1, t2}) {
        for (size_t i = 0; i < 3; ++i) owner[EdgeKey(tris[t][i], tris[t][(i + 1) % 3])] = t;
      }
      pending.insert(pending.end(), {{a, d}, {d, b}, {b, c}, {c, a}});
      ++flips;
    }
  }

  // How evenly diagonal a-b splits the polygon's reflex corner at a: the smaller of the angles
  // it makes with the two outline edges at a (0 at a convex corner). A reflex corner needs one
  // diagonal left; keeping its most even one lets both sides stay convex.
  double Balance(int a, int b) const {
    const auto [prev, next] = _neighbours[a];
    const D2 at = P(a);
    if (Classify(P(prev), at, P(next)) != Turn::Reflex) return 0;
    auto ccw = [&](D2 from, D2 to) {
      const double angle = std::atan2(Cross(from, to), Dot(from, to));
      return angle < 0 ? angle + 2 * 3.14159265358979323846 : angle;
    };
    const double phi = ccw(P(next) - at, P(b) - at);
    const double theta = ccw(P(next) - at, P(prev) - at);
    return std::min(phi, theta - phi);
  }

  // Hertel-Mehlhorn: drop diagonals, the least even split of a reflex corner first (then the
  // shortest), while the two sides join into one convex piece of at most _maxVertices corners.
  // Passes repeat until nothing joins (a join can straighten a corner and free a vertex).
  std::vector<std::vector<int>> Merge(std::vector<std::vector<int>> pieces) const {
    auto key = EdgeKey;
    std::unordered_map<std::uint64_t, int> owner;
    for (int t = 0; t < static_cast<int>(pieces.size()); ++t) {
      for (size_t i = 0; i < 3; ++i) owner[key(pieces[t][i], pieces[t][(i + 1) % 3])] = t;
    }
    std::vector<std::pair<double, std::pair<int, int>>> diagonals;
    for (const std::vector<int>& t : pieces) {
      for (size_t i = 0; i < 3; ++i) {
        const int a = t[i];
        const int b = t[(i + 1) % 3];
        if (a < b && owner.count(key(b, a)))
          diagonals.push_back({std::max(Balance(a, b), Balance(b, a)), {a, b}});
      }
    }
    auto length = [&](const auto& d) { return Length(P(d.second.first) - P(d.second.second)); };
    std::sort(diagonals.begin(), diagonals.end(), [&](const auto& x, const auto& y) {
      return x.first != y.first ? x.first < y.first : length(x) < length(y);
    });
    std::vector<bool> alive(pieces.size(), true);
    // A refused join is tried again only once one of its pieces has changed.
    int joins = 0;
    std::vector<int> changedAt(pieces.size(), 0);
    std::vector<int> refusedAt(diagonals.size(), -1);
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t d = 0; d < diagonals.size(); ++d) {
        const auto [a, b] = diagonals[d].second;
        const auto ab = owner.find(key(a, b));
        const auto ba = owner.find(key(b, a));
        if (ab == owner.end() || ba == owner.end() || ab->second == ba->second) continue;
        const int p = ab->second;
        const int q = ba->second;
        if (refusedAt[d] >= std::max(changedAt[p], changedAt[q])) continue;
        const std::vector<int>& pp = pieces[p];
        const std::vector<int>& qq = pieces[q];
        // pp walks a -> b, qq walks b -> a: pp from b round to a, then qq strictly between.
        const size_t ib = static_cast<size_t>(std::find(pp.begin(), pp.end(), b) - pp.begin());
        const size_t ia = static_cast<size_t>(std::find(qq.begin(), qq.end(), a) - qq.begin());
        std::vector<int> joined;
        for (size_t i = 0; i < pp.size(); ++i) joined.push_back(pp[(ib + i) % pp.size()]);
        for (size_t i = 1; i + 1 < qq.size(); ++i) joined.push_back(qq[(ia + i) % qq.size()]);
        const int corners = ConvexCorners(joined);
        if (corners < 3 || corners > _maxVertices) {
          refusedAt[d] = joins;
          continue;
        }
        changedAt[p] = ++joins;
        owner.erase(ab);
        owner.erase(ba);
        for (size_t i = 0; i < qq.size(); ++i) {
          const auto it = owner.find(key(qq[i], qq[(i + 1) % qq.size()]));
          if (it != owner.end()) it->second = p;
        }
        pieces[p] = std::move(joined);
        alive[q] = false;
        pieces[q].clear();
        changed = true;
      }
    }
    std::vector<std::vector<int>> result;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (alive[i]) result.push_back(std::move(pieces[i]));
    }
    return result;
  }

  std::string Finish(std::vector<std::vector<int>> merged, std::vector<ConvexPiece>* pieces) const {
    for (std::vector<int>& ids : merged) {
      for (bool removed = true; removed && ids.size() > 3;) {
        removed = false;
        const size_t n = ids.size();
        for (size_t i = 0; i < n; ++i) {
          if (Classify(P(ids[(i + n - 1) % n]), P(ids[i]), P(ids[(i + 1) % n])) ==
              Turn::Collinear) {
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            break;
          }
        }
      }
      ConvexPiece piece;
      for (int id : ids) piece.vertices.push_back(_points[id]);
      // The last guard: nothing the physics library would refuse leaves this function.
      if (std::string problem = ConvexPieceProblem(piece.vertices, _maxVertices); !problem.empty())
        return "path 0: decomposition gave a piece the physics library refuses (" + problem + ")";
      pieces->push_back(std::move(piece));
    }
    return "";
  }

  int _maxVertices;
  std::vector<Vector2> _points;
  std::vector<D2> _d;  // _points in double
  std::vector<Loop> _loops;
  std::vector<std::pair<int, int>> _neighbours;  // of each point on its path: previous, next
};

}  // namespace

DecompositionResult DecomposePolygon(const std::vector<std::vector<Vector2>>& paths,
                                     int maxVertices) {
  DecompositionResult result;
  if (paths.empty()) {
    result.error = "no paths given";
  } else if (maxVertices < 3 || maxVertices > kMaxPolygonVertices) {
    result.error = "maxVertices " + std::to_string(maxVertices) + " is outside 3.." +
                   std::to_string(kMaxPolygonVertices);
  } else {
    result.error = Decomposer(maxVertices).Run(paths, &result.pieces);
  }
  result.ok = result.error.empty();
  if (!result.ok) result.pieces.clear();
  return result;
}

std::string ConvexPieceProblem(std::span<const Vector2> vertices, int maxVertices) {
  const size_t n = vertices.size();
  const size_t limit = static_cast<size_t>(std::clamp(maxVertices, 3, kMaxPolygonVertices));
  if (n < 3) return "fewer than 3 vertices";
  if (n > limit) return std::to_string(n) + " vertices, more than " + std::to_string(limit);
  for (size_t i = 0; i < n; ++i) {
    if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y))
      return "vertex " + std::to_string(i) + " is not finite";
  }
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (Vector2::Distance(vertices[i], vertices[j]) < kMinVertexSpacing) {
        return "vertices " + std::to_string(i) + " and " + std::to_string(j) + " are closer than " +
               Format(kMinVertexSpacing);
      }
    }
  }
  // Every other vertex strictly left of every edge, as seen from the edge's start, by a margin
  // a hundred times float rounding: convex, counter-clockwise, and the library's float hull
  // keeps every vertex.
  double area = 0;
  for (size_t i = 0; i < n; ++i) {
    const D2 a = ToD(vertices[i]);
    const D2 b = ToD(vertices[(i + 1) % n]);
    area += Cross(a, b) / 2;
    for (size_t j = 0; j < n; ++j) {
      if (j == i || j == (i + 1) % n) continue;
      const D2 c = ToD(vertices[j]);
      if (Orient(a, b, c) <= kHullMarginSine * Length(b - a) * Length(c - a)) {
        return "vertex " + std::to_string(j) + " is not strictly left of edge " +
               std::to_string(i) + " (not convex counter-clockwise)";
      }
    }
  }
  if (area < kMinPieceArea) return "area " + Format(area) + " below " + Format(kMinPieceArea);
  return "";
}

std::vector<Vector2> RegularOutline(int points, float radius, float rotationDegrees) {
  std::vector<Vector2> outline;
  if (points < 3) return outline;
  outline.reserve(static_cast<size_t>(points));
  constexpr double kPiD = 3.14159265358979323846;
  const double start = static_cast<double>(rotationDegrees) * kPiD / 180.0;
  for (int i = 0; i < points; ++i) {
    const double angle = start + 2.0 * kPiD * i / points;
    outline.push_back({static_cast<float>(radius * std::cos(angle)),
                       static_cast<float>(radius * std::sin(angle))});
  }
  return outline;
}

}  // namespace engine
