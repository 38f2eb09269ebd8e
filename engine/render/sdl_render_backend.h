#pragma once

#include "engine/input/screen_mapping.h"
#include "engine/render/render_backend.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {

/// Draws with SDL2's renderer (SDL_RenderGeometry), into one of two targets:
///  * a window (OpenWindow): portrait, resizable, vsync; the game's screen is letterboxed into
///    it, as large as fits and centred, with dark bars around it. The screen is drawn at the
///    window's full resolution (a viewport and scale, not a smaller picture blown up), and SDL
///    passes mouse and finger positions through in window units, so the input backend maps them
///    with `screenMapping()` (kept up to date; see SetScreenMappingListener).
///  * an offscreen picture (OpenOffscreen): a software renderer drawing into memory, no window
///    and no video driver needed (it works with SDL_VIDEODRIVER=dummy, or none at all). It draws
///    at `supersample` times the size and averages down on ReadPixels, which smooths what SDL's
///    software renderer samples without filtering (turned sprites).
/// Textures are filtered linearly and blended with straight alpha; their clear pixels take the
/// colour of their neighbours when made, so filtering leaves no dark fringe around sprites.
///
/// Life: Open* makes a ready backend or, when SDL cannot (no video device, no renderer), logs
/// one line saying why and returns nullptr. BeginFrame/DrawTriangles/EndFrame draw a frame;
/// Shutdown (also run by the destructor) frees the textures, the renderer and the window.
class SdlRenderBackend final : public RenderBackend {
 public:
  /// The colour of the letterbox bars.
  static constexpr Color kBarColor = Color::Rgba8(10, 10, 14);

  /// A window showing the game's `screenWidth` x `screenHeight` pixel screen, opened at that
  /// many window units (it may be resized).
  static std::unique_ptr<SdlRenderBackend> OpenWindow(const std::string& title, int screenWidth,
                                                      int screenHeight);
  /// An offscreen picture of the game's `width` x `height` pixel screen; `supersample` (1..4) is
  /// the drawing resolution's multiple.
  static std::unique_ptr<SdlRenderBackend> OpenOffscreen(int width, int height,
                                                         int supersample = 2);

  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  int width() const override { return _width; }
  int height() const override { return _height; }
  TextureId CreateTexture(const Bitmap& bitmap) override;
  void DestroyTexture(TextureId texture) override;
  void BeginFrame(Color clear) override;
  void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                     std::span<const int> indices) override;
  void SetClip(const PixelRect* rect) override;
  /// Offscreen: finishes the picture. Window: keeps the frame when a capture was asked for
  /// (RequestCapture), then shows it.
  void EndFrame() override;
  /// The screen as last finished, `width()` x `height()`, opaque. Offscreen: always. Window:
  /// the frame captured after RequestCapture (false before one was).
  bool ReadPixels(Bitmap& out) override;
  /// Where the renderer draws into textures: the kept start is a texture of the output's size
  /// (the window's pixels, or the supersampled picture), made again when that size changes.
  bool KeepsFrameStart() const override;
  bool HasKeptStart() const override;
  void BeginKeepingStart() override;
  void EndKeepingStart() override;
  void DrawKeptStart() override;
  void Shutdown();

  /// Window: the next EndFrame keeps a copy of the frame for ReadPixels (reading a window's
  /// pixels costs a few milliseconds, so frames are not kept unasked).
  void RequestCapture();

  /// Called with each SDL event the program polls: window size changes update the letterbox
  /// and the screen mapping. True when the mapping changed.
  bool HandleEvent(const SDL_Event& event);
  /// Window units to screen pixels, for SdlInput::SetScreenMapping.
  const ScreenMapping& screenMapping() const { return _mapping; }
  /// Called at once and whenever the mapping changes (a resize, found on an event or at the
  /// next BeginFrame).
  void SetScreenMappingListener(std::function<void(const ScreenMapping&)> listener);
  /// The window's size in window units (the picture's size offscreen).
  Vector2 windowSize() const;
  bool isWindow() const;
  /// The SDL renderer in use ("opengl", "software", ...).
  const std::string& rendererName() const { return _rendererName; }
  /// The window presents in step with the display (60 frames a second on most).
  bool vsync() const { return _vsync; }

 private:
  struct State;

  SdlRenderBackend(int width, int height);
  /// Re-reads the window and output sizes; true when the mapping changed.
  bool UpdateLayout();

  int _width, _height;
  std::unique_ptr<State> _state;
  ScreenMapping _mapping;
  std::function<void(const ScreenMapping&)> _mappingListener;
  std::string _rendererName;
  bool _vsync = false;
};

}  // namespace engine
