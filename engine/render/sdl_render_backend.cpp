/*
 * Draws the game's screen through an SDL renderer, into a resizable window or an offscreen
 * surface, scaled to fit and centred between bars. Opening a target ends with UpdateLayout, which
 * sets the scale and offsets that drawing, clipping and reading back share. A frame runs from
 * BeginFrame through triangles and clips to EndFrame; its start can be drawn once into a target
 * texture and copied over the output on later frames. Pixels read back are brought to the game's
 * own size, whatever the output's size. The SDL objects live in State and are released by
 * Shutdown.
 */
#include "engine/render/sdl_render_backend.h"

#include "engine/core/log.h"
#include "engine/render/bitmap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr int kMaxSupersample = 4;

SDL_Color ToSdl(Color c) {
  const Pixel p = Pixel::FromColor(c);
  return {p.r, p.g, p.b, p.a};
}

// Clear pixels take the alpha-weighted colour of their neighbours: linear filtering then blends a
// sprite's edge towards its own colour instead of towards black.
std::vector<std::uint8_t> BleedEdges(const Bitmap& bitmap) {
  // Colours are read from the bitmap and written to this copy, so a pixel filled here never feeds
  // its neighbours and the bleed stays one pixel wide.
  std::vector<std::uint8_t> out = bitmap.rgba;
  const int w = bitmap.width, h = bitmap.height;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * w + x) * 4;
      if (bitmap.rgba[at + 3] != 0) continue;
      int r = 0, g = 0, b = 0, weight = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const std::size_t n = (static_cast<std::size_t>(ny) * w + nx) * 4;
          const int a = bitmap.rgba[n + 3];
          r += bitmap.rgba[n] * a;
          g += bitmap.rgba[n + 1] * a;
          b += bitmap.rgba[n + 2] * a;
          weight += a;
        }
      }
      // With no visible neighbour the pixel keeps its colour; this also keeps the divisions below
      // from dividing by zero.
      if (weight == 0) continue;
      // Only the colour changes and alpha stays 0. For example, red 200 at alpha 255 beside red
      // 100 at alpha 85 gives (51000 + 8500) / 340 = 175.
      out[at] = static_cast<std::uint8_t>(r / weight);
      out[at + 1] = static_cast<std::uint8_t>(g / weight);
      out[at + 2] = static_cast<std::uint8_t>(b / weight);
    }
  }
  return out;
}

// Averages a picture `factor` times the size down to `out` (opaque).
void BoxDown(const std::vector<std::uint8_t>& src, int srcWidth, int factor, Bitmap& out) {
  // The source must be exactly `factor` times the size of `out` on both sides, and `out` must
  // already have its pixels allocated.
  const int area = factor * factor;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sum[3] = {0, 0, 0};
      for (int sy = 0; sy < factor; ++sy) {
        const std::uint8_t* row =
            &src[((static_cast<std::size_t>(y) * factor + sy) * srcWidth + x * factor) * 4];
        for (int sx = 0; sx < factor; ++sx) {
          sum[0] += row[sx * 4];
          sum[1] += row[sx * 4 + 1];
          sum[2] += row[sx * 4 + 2];
        }
      }
      std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
      // Adding half the area rounds to nearest instead of down: with factor 2, a sum of 10 gives
      // (10 + 2) / 4 = 3 for an average of 2.5.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((sum[c] + area / 2) / area);
      p[3] = 255;
    }
  }
}

// Samples a picture of another size bilinearly into `out` (opaque).
void Resample(const std::vector<std::uint8_t>& src, int srcWidth, int srcHeight, Bitmap& out) {
  const float sx = static_cast<float>(srcWidth) / out.width;
  const float sy = static_cast<float>(srcHeight) / out.height;
  for (int y = 0; y < out.height; ++y) {
    // Matches pixel centres, not corners: going from 4 rows to 2, row 0 samples at 0.5 * 2 - 0.5 =
    // 0.5, midway between source rows 0 and 1. The clamp and the limit on y1 keep the outermost
    // samples inside the picture.
    const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, srcHeight - 1.0f);
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, srcHeight - 1);
    const float ty = fy - y0;
    for (int x = 0; x < out.width; ++x) {
      const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, srcWidth - 1.0f);
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, srcWidth - 1);
      const float tx = fx - x0;
      std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
      for (int c = 0; c < 3; ++c) {
        auto at = [&](int px, int py) {
          return static_cast<float>(src[(static_cast<std::size_t>(py) * srcWidth + px) * 4 + c]);
        };
        // Blends along x on the two rows first, then between those results along y.
        const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
        const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
        p[c] = static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
      }
      p[3] = 255;
    }
  }
}

}  // namespace

struct SdlRenderBackend::State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  ///< the offscreen picture
  bool videoStarted = false;
  int supersample = 1;

  // Where the screen lies in the renderer's output, output pixels.
  int outputWidth = 0, outputHeight = 0;
  // A game pixel p lands at offset + p * scale in the output.
  float scale = 1;
  float offsetX = 0, offsetY = 0;

  // Ids count up as textures are made, so the id of a destroyed texture misses here instead of
  // finding a newer one.
  std::unordered_map<std::uint32_t, SDL_Texture*> textures;
  std::uint32_t nextTexture = 1;
  // 0 means no known limit, and CreateTexture then skips the size check; an offscreen backend
  // leaves both at 0.
  int maxTextureWidth = 0, maxTextureHeight = 0;
  // Reused by DrawTriangles from call to call, so that a draw seldom has to allocate.
  std::vector<SDL_Vertex> vertices;

  // The kept start of a frame: a target texture of the output's size.
  SDL_Texture* kept = nullptr;
  // Compared with the output's size to notice that a resize has made the kept picture useless.
  int keptWidth = 0, keptHeight = 0;
  bool keptDrawn = false;  ///< it holds a finished start
  bool keeping = false;    ///< drawing goes into it now
  Color clear;             ///< of the frame begun

  // Set when the clip leaves nothing visible: SDL's own clip rectangle is then left as it was, and
  // DrawTriangles returns early instead.
  bool clipEmpty = false;
  bool framed = false;  ///< a frame has been finished
  bool captureRequested = false;
  bool captured = false;
  Bitmap capture;

  SDL_Rect ScreenRect(int width, int height) const {
    return {static_cast<int>(offsetX), static_cast<int>(offsetY),
            static_cast<int>(std::lround(width * scale)),
            static_cast<int>(std::lround(height * scale))};
  }

  // The whole output in the bars' colour and the screen in `clear`; drawing then blends, clipped
  // to the screen.
  void PaintBackground(int width, int height) {
    // A clip left from earlier drawing would otherwise cut the fill of the screen below.
    SDL_RenderSetClipRect(renderer, nullptr);
    clipEmpty = false;
    const SDL_Color bar = ToSdl(SdlRenderBackend::kBarColor), fill = ToSdl(clear.WithAlpha(1));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, bar.r, bar.g, bar.b, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, 255);
    const SDL_Rect screen = ScreenRect(width, height);
    SDL_RenderFillRect(renderer, &screen);
    // Plain triangles blend with the draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer, &screen);
  }

  // The kept start over the whole output, pixel for pixel; drawing then goes on clipped to the
  // screen.
  void CopyKept(int width, int height) {
    // The kept picture includes the bars, so the copy must not be clipped to the screen.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, kept, nullptr, nullptr);
    const SDL_Rect screen = ScreenRect(width, height);
    SDL_RenderSetClipRect(renderer, &screen);
    clipEmpty = false;
  }

  // Must run while the renderer still exists, because the texture belongs to it. The kept sizes
  // may stay stale: HasKeptStart looks at `keptDrawn` first.
  void DropKept() {
    if (kept) SDL_DestroyTexture(kept);
    kept = nullptr;
    keptDrawn = false;
  }

  // The screen's pixels as drawn, brought to `width` x `height`.
  bool Read(int width, int height, Bitmap& out) {
    const SDL_Rect screen = ScreenRect(width, height);
    // A very small output can round a side of the screen to 0 pixels, which leaves nothing to
    // read.
    if (screen.w <= 0 || screen.h <= 0) return false;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(screen.w) * screen.h * 4);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (SDL_RenderReadPixels(renderer, &screen, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             screen.w * 4) != 0) {
      Log::Error(std::string("render: cannot read the frame's pixels: ") + SDL_GetError());
      return false;
    }
    out = Bitmap::Create(width, height);
    // Equal sizes take the pixels as they are, a whole multiple that is the same on both sides is
    // averaged, and the rest is resampled. A 100 x 50 screen drawn at 200 x 100 is averaged by 2;
    // drawn at 150 x 75 it is resampled.
    if (screen.w == width && screen.h == height) {
      out.rgba = std::move(pixels);
      // Alpha is forced to opaque, as the two scaling helpers do, so the result does not depend on
      // what blending left in the target's alpha.
      for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    } else if (screen.w % width == 0 && screen.h % height == 0 &&
               screen.w / width == screen.h / height) {
      BoxDown(pixels, screen.w, screen.w / width, out);
    } else {
      Resample(pixels, screen.w, screen.h, out);
    }
    return true;
  }
};

// Makes no SDL object: the two Open functions fill the state in. When one of them gives up
// halfway, the destructor runs Shutdown, which releases just what was made so far.
SdlRenderBackend::SdlRenderBackend(int width, int height)
    : _width(width), _height(height), _state(std::make_unique<State>()) {}

SdlRenderBackend::~SdlRenderBackend() { Shutdown(); }

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::OpenWindow(const std::string& title,
                                                               int screenWidth, int screenHeight) {
  const int width = screenWidth, height = screenHeight;
  if (width <= 0 || height <= 0) {
    Log::Error("render: cannot open a window of " + std::to_string(width) + " x " +
               std::to_string(height) + ": both sides must be positive");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("render: cannot open a window: no video device (") + SDL_GetError() +
               ")");
    return nullptr;
  }
  std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(screenWidth, screenHeight));
  State& s = *backend->_state;
  // Noted at once, so that every later way out balances the subsystem's start with a quit.
  s.videoStarted = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!s.window) {
    Log::Error(std::string("render: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  s.renderer =
      SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Falls back to software drawing when no accelerated renderer with vsync can be made; `_vsync`
  // is read from the renderer actually obtained.
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!s.renderer) {
    Log::Error(std::string("render: the window has no renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(s.renderer, &info) == 0) {
    backend->_rendererName = info.name;
    backend->_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    s.maxTextureWidth = info.max_texture_width;
    s.maxTextureHeight = info.max_texture_height;
  }
  // Sets the scale and offsets before the caller can draw or read the mapping.
  backend->UpdateLayout();
  return backend;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::OpenOffscreen(int width, int height,
                                                                  int supersample) {
  if (width <= 0 || height <= 0) {
    Log::Error("render: cannot make an offscreen picture of " + std::to_string(width) + " x " +
               std::to_string(height) + ": both sides must be positive");
    return nullptr;
  }
  std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(width, height));
  State& s = *backend->_state;
  // Out-of-range factors are brought into 1 to 4: asking for 8 draws at 4 times the width and
  // height, asking for 0 draws at the plain size.
  s.supersample = std::clamp(supersample, 1, kMaxSupersample);
  s.surface = SDL_CreateRGBSurfaceWithFormat(0, width * s.supersample, height * s.supersample, 32,
                                             SDL_PIXELFORMAT_RGBA32);
  if (!s.surface) {
    Log::Error(std::string("render: cannot make an offscreen picture: ") + SDL_GetError());
    return nullptr;
  }
  // The software renderer draws straight into the surface's memory, so the surface has to outlive
  // it.
  s.renderer = SDL_CreateSoftwareRenderer(s.surface);
  if (!s.renderer) {
    Log::Error(std::string("render: no software renderer for the offscreen picture: ") +
               SDL_GetError());
    return nullptr;
  }
  backend->_rendererName = "software";
  backend->UpdateLayout();
  return backend;
}

// The order matters: textures go before the renderer that owns them, the renderer before the
// surface or window it draws to, and the video subsystem last. Handles are cleared on the way, so
// a second call, such as the destructor's after an explicit one, finds nothing to release, and
// methods that check the renderer then do nothing.
void SdlRenderBackend::Shutdown() {
  State& s = *_state;
  for (auto& [id, texture] : s.textures) SDL_DestroyTexture(texture);
  s.textures.clear();
  s.DropKept();
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  s.renderer = nullptr;
  if (s.surface) SDL_FreeSurface(s.surface);
  s.surface = nullptr;
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.videoStarted = false;
}

bool SdlRenderBackend::isWindow() const { return _state->window != nullptr; }

Vector2 SdlRenderBackend::windowSize() const {
  if (!_state->window) return {static_cast<float>(_width), static_cast<float>(_height)};
  int w = 0, h = 0;
  SDL_GetWindowSize(_state->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Works out two fits of the same screen: one in output pixels for drawing, one in window units for
// the mapping given to the listener. The two differ on high-density displays, where a window unit
// covers several output pixels. Returns whether the window mapping changed; the drawing values are
// refreshed in either case.
bool SdlRenderBackend::UpdateLayout() {
  State& s = *_state;
  if (!s.renderer) return false;
  float windowWidth = static_cast<float>(_width), windowHeight = static_cast<float>(_height);
  if (s.window) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(s.window, &ww, &wh);
    SDL_GetRendererOutputSize(s.renderer, &ow, &oh);
    // Sizes of 0 are raised to 1, so the scale stays above zero and the fit never works with an
    // empty area.
    windowWidth = static_cast<float>(std::max(ww, 1));
    windowHeight = static_cast<float>(std::max(wh, 1));
    s.outputWidth = std::max(ow, 1);
    s.outputHeight = std::max(oh, 1);
  } else {
    s.outputWidth = _width * s.supersample;
    s.outputHeight = _height * s.supersample;
  }
  // The smaller ratio lets the whole screen fit. A 400 x 300 screen in a 1000 x 600 output takes
  // min(2.5, 2) = 2 and covers 800 x 600, leaving bars of 100 pixels at the left and right.
  s.scale = std::min(static_cast<float>(s.outputWidth) / _width,
                     static_cast<float>(s.outputHeight) / _height);
  // Whole-pixel bars keep the screen's edge sharp.
  s.offsetX = std::floor((s.outputWidth - _width * s.scale) * 0.5f);
  s.offsetY = std::floor((s.outputHeight - _height * s.scale) * 0.5f);

  const ScreenMapping mapping = ScreenMapping::Letterbox(
      windowWidth, windowHeight, static_cast<float>(_width), static_cast<float>(_height));
  const bool changed = mapping.windowWidth != _mapping.windowWidth ||
                       mapping.windowHeight != _mapping.windowHeight ||
                       mapping.offset != _mapping.offset || mapping.scale != _mapping.scale;
  _mapping = mapping;
  if (changed && _mappingListener) _mappingListener(_mapping);
  return changed;
}

void SdlRenderBackend::SetScreenMappingListener(
    std::function<void(const ScreenMapping&)> listener) {
  _mappingListener = std::move(listener);
  // Calls the new listener at once with the current mapping, so it need not wait for the first
  // resize. An empty function removes the listener.
  if (_mappingListener) _mappingListener(_mapping);
}

// Returns true only if the event belongs to this window and really changed the mapping. SDL can
// report one resize as both SIZE_CHANGED and RESIZED; the second then finds the mapping already up
// to date and gives false.
bool SdlRenderBackend::HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT || !_state->window) return false;
  if (event.window.windowID != SDL_GetWindowID(_state->window)) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      return UpdateLayout();
    default:
      return false;
  }
}

TextureId SdlRenderBackend::CreateTexture(const Bitmap& bitmap) {
  State& s = *_state;
  // The byte count must match the dimensions, since SDL_UpdateTexture reads width * height * 4
  // bytes from the buffer without knowing its length.
  if (!s.renderer || bitmap.Empty() ||
      bitmap.rgba.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height * 4) {
    return {};
  }
  if ((s.maxTextureWidth > 0 && bitmap.width > s.maxTextureWidth) ||
      (s.maxTextureHeight > 0 && bitmap.height > s.maxTextureHeight)) {
    Log::Error("render: a " + std::to_string(bitmap.width) + " x " + std::to_string(bitmap.height) +
               " texture is larger than the renderer takes (" + std::to_string(s.maxTextureWidth) +
               " x " + std::to_string(s.maxTextureHeight) + "); it is not drawn");
    return {};
  }
  SDL_Texture* texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
  if (!texture) {
    Log::Error(std::string("render: cannot make a texture: ") + SDL_GetError());
    return {};
  }
  // Needed because the texture is filtered linearly below: samples at a sprite's edge mix in the
  // colour of clear pixels too.
  const std::vector<std::uint8_t> pixels = BleedEdges(bitmap);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), bitmap.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const std::uint32_t id = s.nextTexture++;
  s.textures[id] = texture;
  return TextureId{id};
}

// An id that is not in the map, such as one already destroyed, is ignored.
void SdlRenderBackend::DestroyTexture(TextureId texture) {
  auto it = _state->textures.find(texture.value);
  if (it == _state->textures.end()) return;
  SDL_DestroyTexture(it->second);
  _state->textures.erase(it);
}

void SdlRenderBackend::BeginFrame(Color clear) {
  State& s = *_state;
  if (!s.renderer) return;
  // The window is measured again each frame, so the layout is right even if no resize event
  // reached HandleEvent. An offscreen picture's size is fixed.
  if (s.window) UpdateLayout();
  // Remembered because BeginKeepingStart paints the same background into the kept texture.
  s.clear = clear;
  s.PaintBackground(_width, _height);
}

bool SdlRenderBackend::KeepsFrameStart() const {
  return _state->renderer && SDL_RenderTargetSupported(_state->renderer);
}

// A start counts only when finished and of the output's present size, so a resize invalidates it
// without a separate notice.
bool SdlRenderBackend::HasKeptStart() const {
  const State& s = *_state;
  return s.keptDrawn && s.keptWidth == s.outputWidth && s.keptHeight == s.outputHeight;
}

// Turns drawing towards the kept texture until EndKeepingStart, reusing a texture of the right
// size. If the texture cannot be made or targeted, `keeping` stays false: drawing goes straight
// into the frame and EndKeepingStart does nothing, so the frame is still complete.
void SdlRenderBackend::BeginKeepingStart() {
  State& s = *_state;
  if (!KeepsFrameStart()) return;
  if (!s.kept || s.keptWidth != s.outputWidth || s.keptHeight != s.outputHeight) {
    s.DropKept();
    s.kept = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                               s.outputWidth, s.outputHeight);
    if (!s.kept) {
      Log::Error(std::string("render: cannot keep the start of a frame: ") + SDL_GetError());
      return;
    }
    s.keptWidth = s.outputWidth;
    s.keptHeight = s.outputHeight;
    // Copied whole and unscaled over the frame: every pixel as it was drawn.
    SDL_SetTextureBlendMode(s.kept, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(s.kept, SDL_ScaleModeNearest);
  }
  // Cleared before drawing over the old picture, so a half-drawn start is not taken for a finished
  // one.
  s.keptDrawn = false;
  if (SDL_SetRenderTarget(s.renderer, s.kept) != 0) return;
  s.keeping = true;
  // A target texture does not start out with the frame's background, so the bars and the screen
  // are painted into it as BeginFrame did for the frame.
  s.PaintBackground(_width, _height);
}

void SdlRenderBackend::EndKeepingStart() {
  State& s = *_state;
  if (!s.keeping) return;
  s.keeping = false;
  SDL_SetRenderTarget(s.renderer, nullptr);
  s.keptDrawn = true;
  // What was drawn since BeginKeepingStart went only into the texture; this copy brings it into
  // the frame, and later drawing goes on top.
  s.CopyKept(_width, _height);
}

// Replaces the whole output, so it belongs after BeginFrame and before the frame's other drawing.
// Without a valid start it leaves the frame as it is.
void SdlRenderBackend::DrawKeptStart() {
  if (HasKeptStart()) _state->CopyKept(_width, _height);
}

void SdlRenderBackend::DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                                     std::span<const int> indices) {
  State& s = *_state;
  // Nothing can show with an empty clip, so the vertices are not even converted.
  if (!s.renderer || s.clipEmpty || vertices.empty() || indices.empty()) return;
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    auto it = s.textures.find(texture.value);
    // An unknown id draws nothing, while an empty id goes on without a texture and draws plain
    // coloured triangles.
    if (it == s.textures.end()) return;
    sdlTexture = it->second;
  }
  s.vertices.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const RenderVertex& v = vertices[i];
    // Moves game pixels to output pixels: with scale 2 and offset 100, x = 30 becomes 160. Texture
    // coordinates pass through unchanged.
    s.vertices[i] = {{s.offsetX + v.position.x * s.scale, s.offsetY + v.position.y * s.scale},
                     ToSdl(v.color),
                     {v.uv.x, v.uv.y}};
  }
  SDL_RenderGeometry(s.renderer, sdlTexture, s.vertices.data(), static_cast<int>(s.vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

// Limits drawing to `rect`, given in game pixels and cut to the screen so that nothing reaches the
// bars; null opens the whole screen again.
void SdlRenderBackend::SetClip(const PixelRect* rect) {
  State& s = *_state;
  if (!s.renderer) return;
  const SDL_Rect screen = s.ScreenRect(_width, _height);
  if (!rect) {
    s.clipEmpty = false;
    SDL_RenderSetClipRect(s.renderer, &screen);
    return;
  }
  // Rounds each edge, not the width, so that neighbouring clips meet without a gap or overlap. At
  // scale 1.5 with no offset, x = 1 with width 1 covers 2 to 3, and x = 2 with width 1 covers 3 to
  // 5.
  const auto edge = [&](float at, float offset) {
    return static_cast<int>(std::lround(offset + at * s.scale));
  };
  SDL_Rect clip{edge(static_cast<float>(rect->x), s.offsetX),
                edge(static_cast<float>(rect->y), s.offsetY), 0, 0};
  clip.w = edge(static_cast<float>(rect->x + rect->width), s.offsetX) - clip.x;
  clip.h = edge(static_cast<float>(rect->y + rect->height), s.offsetY) - clip.y;
  SDL_Rect inside;
  // `inside` is filled only if the size is positive and the rectangles overlap, so it is used only
  // when `clipEmpty` is false.
  s.clipEmpty =
      rect->width <= 0 || rect->height <= 0 || !SDL_IntersectRect(&clip, &screen, &inside);
  if (!s.clipEmpty) SDL_RenderSetClipRect(s.renderer, &inside);
}

void SdlRenderBackend::EndFrame() {
  State& s = *_state;
  if (!s.renderer) return;
  if (s.window) {
    if (s.captureRequested) {
      s.captureRequested = false;
      s.captured = s.Read(_width, _height, s.capture);  // before presenting: then it is undefined
    }
    SDL_RenderPresent(s.renderer);
  } else {
    // SDL may hold drawing commands in a batch; flushing carries them out, so the surface holds
    // the finished picture.
    SDL_RenderFlush(s.renderer);
  }
  s.framed = true;
}

// Takes effect at the next EndFrame of a window, for that one frame.
void SdlRenderBackend::RequestCapture() { _state->captureRequested = true; }

// Offscreen, the surface keeps its pixels and is read directly. A window gives a copy of the last
// capture, so RequestCapture must come before the EndFrame of the wanted frame; without a new
// request, the same older picture is returned again.
bool SdlRenderBackend::ReadPixels(Bitmap& out) {
  State& s = *_state;
  if (!s.renderer || !s.framed) return false;
  if (!s.window) return s.Read(_width, _height, out);
  if (!s.captured) return false;
  out = s.capture;
  return true;
}

}  // namespace engine
