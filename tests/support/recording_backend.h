#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/render_backend.h"

namespace test {

/// A drawing backend that keeps every DrawTriangles call of the last frame, with the clip in
/// force, for looking at what was drawn and in which order.
class RecordingBackend final : public engine::RenderBackend {
 public:
  struct Call {
    engine::TextureId texture;
    std::vector<engine::RenderVertex> vertices;
    std::vector<int> indices;
    std::optional<engine::PixelRect> clip;
  };

  int width() const override { return 540; }
  int height() const override { return 960; }
  engine::TextureId CreateTexture(const engine::Bitmap& bitmap) override {
    ++created;
    const engine::TextureId id{_next++};
    widths[id.value] = bitmap.width;
    return id;
  }
  void DestroyTexture(engine::TextureId texture) override {
    ++destroyed;
    widths.erase(texture.value);
  }
  void BeginFrame(engine::Color clear) override {
    calls.clear();
    clearColor = clear;
    _clip.reset();
  }
  void DrawTriangles(engine::TextureId texture, std::span<const engine::RenderVertex> vertices,
                     std::span<const int> indices) override {
    calls.push_back(
        {texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, _clip});
  }
  void SetClip(const engine::PixelRect* rect) override {
    _clip = rect ? std::optional(*rect) : std::nullopt;
  }
  void EndFrame() override { ++frames; }
  bool ReadPixels(engine::Bitmap&) override { return false; }

  /// The bitmap width of each call's texture (0 for plain triangles), in drawing order.
  std::vector<int> DrawnWidths() const {
    std::vector<int> out;
    for (const Call& c : calls) {
      auto it = widths.find(c.texture.value);
      out.push_back(it == widths.end() ? 0 : it->second);
    }
    return out;
  }
  /// Every triangle corner drawn, in drawing order.
  std::vector<engine::RenderVertex> Corners() const {
    std::vector<engine::RenderVertex> out;
    for (const Call& c : calls) {
      for (int i : c.indices) out.push_back(c.vertices[static_cast<std::size_t>(i)]);
    }
    return out;
  }
  /// The area the triangles cover, target pixels (they never overlap in one graphic).
  float Area() const {
    const auto v = Corners();
    float area = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
      const engine::Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
      area += std::fabs(engine::Vector2::Cross(b - a, c - a)) * 0.5f;
    }
    return area;
  }
  /// min x, min y, max x, max y of the corners (target pixels, origin top-left).
  std::array<float, 4> Bounds() const {
    std::array<float, 4> b = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& v : Corners()) {
      b[0] = std::min(b[0], v.position.x);
      b[1] = std::min(b[1], v.position.y);
      b[2] = std::max(b[2], v.position.x);
      b[3] = std::max(b[3], v.position.y);
    }
    return b;
  }

  std::vector<Call> calls;              ///< of the last frame
  std::map<std::uint32_t, int> widths;  ///< live textures -> bitmap width
  engine::Color clearColor;
  int frames = 0;
  int created = 0;
  int destroyed = 0;

 private:
  std::uint32_t _next = 1;
  std::optional<engine::PixelRect> _clip;
};

}  // namespace test
