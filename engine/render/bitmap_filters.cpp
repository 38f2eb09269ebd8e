#include "engine/render/bitmap_filters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

namespace {

float AlphaAt(const Bitmap& bitmap, int x, int y) { return bitmap.At(x, y).a / 255.0f; }

// Blurs `values` (width x height) along rows (step 1) or columns (step width) with `kernel`
// (centre first); past the edges counts as 0.
std::vector<float> Blur1D(const std::vector<float>& values, int width, int height, bool rows,
                          const std::vector<float>& kernel) {
  std::vector<float> out(values.size(), 0.0f);
  const int reach = static_cast<int>(kernel.size()) - 1;
  const int along = rows ? width : height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int at = rows ? x : y;
      float sum = 0;
      for (int k = -reach; k <= reach; ++k) {
        const int q = at + k;
        if (q < 0 || q >= along) continue;
        const std::size_t i = rows ? static_cast<std::size_t>(y) * width + q
                                   : static_cast<std::size_t>(q) * width + x;
        sum += values[i] * kernel[static_cast<std::size_t>(std::abs(k))];
      }
      out[static_cast<std::size_t>(y) * width + x] = sum;
    }
  }
  return out;
}

}  // namespace

Bitmap Outlined(const Bitmap& art, float width, Color ink) {
  if (art.Empty() || !(width > 0)) return art;
  Bitmap out = art;
  // A pixel of alpha a lies about a - 0.5 pixels inside the edge that runs through it, so the
  // depth of a pixel is the least of |offset| + a - 0.5 over the not fully covered pixels near it.
  const int reach = static_cast<int>(std::ceil(width)) + 1;
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      const Pixel p = art.At(x, y);
      if (p.a == 0) continue;
      float depth = static_cast<float>(reach) + 1;
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          const float a = AlphaAt(art, x + dx, y + dy);
          if (a >= 1) continue;
          depth = std::min(depth, std::sqrt(static_cast<float>(dx * dx + dy * dy)) + a - 0.5f);
        }
      }
      // The pixel spans depth +- 0.5; the band covers what of it lies less than `width` deep.
      const float cover = std::clamp(width - depth + 0.5f, 0.0f, 1.0f) * ink.a;
      if (cover <= 0) continue;
      const auto mix = [&](std::uint8_t c, float i) {
        return static_cast<std::uint8_t>(std::lround((c / 255.0f * (1 - cover) + i * cover) * 255));
      };
      out.Set(x, y, {mix(p.r, ink.r), mix(p.g, ink.g), mix(p.b, ink.b), p.a});
    }
  }
  return out;
}

Bitmap SoftShadow(const Bitmap& art, int pad, float blur, Color color) {
  if (art.Empty()) return {};
  pad = std::max(pad, 0);
  const int w = art.width + 2 * pad, h = art.height + 2 * pad;
  std::vector<float> alpha(static_cast<std::size_t>(w) * h, 0.0f);
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      alpha[static_cast<std::size_t>(y + pad) * w + x + pad] = AlphaAt(art, x, y);
    }
  }
  if (blur > 0) {
    const float sigma = blur / 2;
    std::vector<float> kernel(static_cast<std::size_t>(std::ceil(blur)) + 1);
    float sum = 0;
    for (std::size_t k = 0; k < kernel.size(); ++k) {
      kernel[k] = std::exp(-0.5f * (k * k) / (sigma * sigma));
      sum += k == 0 ? kernel[k] : 2 * kernel[k];
    }
    for (float& k : kernel) k /= sum;
    alpha = Blur1D(Blur1D(alpha, w, h, true, kernel), w, h, false, kernel);
  }
  Bitmap out = Bitmap::Create(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float a = alpha[static_cast<std::size_t>(y) * w + x] * color.a;
      out.Set(x, y, Pixel::FromColor(Color(color.r, color.g, color.b, a)));
    }
  }
  return out;
}

}  // namespace engine
