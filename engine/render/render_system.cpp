#include "engine/render/render_system.h"

#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/draw_key.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace engine {

namespace {

constexpr Color kNoCameraColor = Color::Rgba8(48, 48, 52);
// Target pixels added around the boxes of renderers that the still start draws out of order, so
// that boxes closer than that count as meeting.
constexpr float kMeetMargin = 2;
// The renderers that are not still a still start may be drawn before: each still renderer is
// checked against them all.
constexpr std::size_t kMostAfterStillStart = 64;

struct TargetBox {
  float x0, y0, x1, y1;
};

// The target-pixel box around a world box, through the camera.
TargetBox ToTarget(const RenderContext& context, const Bounds& bounds) {
  const Vector3 lo = bounds.min(), hi = bounds.max();
  const Vector2 corners[4] = {context.ToTarget({lo.x, lo.y}), context.ToTarget({hi.x, lo.y}),
                              context.ToTarget({hi.x, hi.y}), context.ToTarget({lo.x, hi.y})};
  TargetBox box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vector2& c : corners) {
    box.x0 = std::min(box.x0, c.x);
    box.y0 = std::min(box.y0, c.y);
    box.x1 = std::max(box.x1, c.x);
    box.y1 = std::max(box.y1, c.y);
  }
  return box;
}

// Where a renderer meeting masks may draw: inside the masks' rectangle, or the bands around it.
struct MaskClip {
  bool masked = false;  ///< some mask meets the renderer
  std::optional<PixelRect> inside;
  std::array<PixelRect, 4> outside;
  int outsideCount = 0;
};

MaskClip ClipOf(const std::optional<TargetBox>& area, Vector2 screen) {
  MaskClip clip;
  if (!area) return clip;
  clip.masked = true;
  const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
  const int x0 = std::clamp(static_cast<int>(std::floor(area->x0)), 0, w);
  const int y0 = std::clamp(static_cast<int>(std::floor(area->y0)), 0, h);
  const int x1 = std::clamp(static_cast<int>(std::ceil(area->x1)), 0, w);
  const int y1 = std::clamp(static_cast<int>(std::ceil(area->y1)), 0, h);
  if (x1 <= x0 || y1 <= y0) {
    clip.outside[clip.outsideCount++] = PixelRect{0, 0, w, h};
    return clip;
  }
  clip.inside = PixelRect{x0, y0, x1 - x0, y1 - y0};
  // Outside the rectangle: the bands above and below it, and the two beside it.
  for (const PixelRect band : {PixelRect{0, 0, w, y0}, PixelRect{0, y1, w, h - y1},
                               PixelRect{0, y0, x0, y1 - y0}, PixelRect{x1, y0, w - x1, y1 - y0}}) {
    if (band.width > 0 && band.height > 0) clip.outside[clip.outsideCount++] = band;
  }
  return clip;
}

}  // namespace

struct RenderSystem::State {
  struct MaskBox {
    const SpriteMask* mask;
    TargetBox box;
  };
  struct Entry {
    int layer;
    int order;
    std::uint64_t made;
    Renderer* renderer;
  };
  std::unordered_map<std::string, int> layerOrder;
  std::vector<Entry> entries;
  std::vector<MaskBox> masks;
  FrameCounts last;
  std::optional<std::uint64_t> stillKey;  ///< what the backend's kept start shows
  std::vector<Renderer*> kept, after;     ///< of the frame: in the still start, and after it
  std::vector<TargetBox> afterBoxes;
};

RenderSystem::RenderSystem(Runtime& runtime, RenderBackend* backend)
    : _runtime(runtime), _backend(backend), _state(std::make_unique<State>()) {
  _runtime.AddSystem(this);
  _runtime.context().SetRender(this);
  ParticleSystem::ResetSeedCounter();
  SetSortingLayers(_sortingLayers);
}

RenderSystem::~RenderSystem() {
  _runtime.RemoveSystem(this);
  if (_runtime.context().render() == this) _runtime.context().SetRender(nullptr);
}

Vector2 RenderSystem::screenSize() const {
  if (!_backend) return _runtime.screenSize();
  return {static_cast<float>(_backend->width()), static_cast<float>(_backend->height())};
}

void RenderSystem::AddOverlay(OverlayPass* pass) {
  if (pass && std::find(_overlays.begin(), _overlays.end(), pass) == _overlays.end()) {
    _overlays.push_back(pass);
  }
}

void RenderSystem::RemoveOverlay(OverlayPass* pass) { std::erase(_overlays, pass); }

bool RenderSystem::HasOverlay(const OverlayPass* pass) const {
  return std::find(_overlays.begin(), _overlays.end(), pass) != _overlays.end();
}

void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
  _sortingLayers = std::move(names);
  const auto it = std::find(_sortingLayers.begin(), _sortingLayers.end(), "Default");
  // Without a "Default" entry, the default layer comes before every named one.
  const int base = it == _sortingLayers.end() ? -1 : static_cast<int>(it - _sortingLayers.begin());
  _state->layerOrder.clear();
  for (std::size_t i = 0; i < _sortingLayers.size(); ++i) {
    _state->layerOrder.emplace(_sortingLayers[i], static_cast<int>(i) - base);
  }
}

int RenderSystem::SortingLayerOrder(const std::string& name) const {
  const auto it = _state->layerOrder.find(name);
  return it == _state->layerOrder.end() ? 0 : it->second;
}

bool RenderSystem::Screenshot(const std::filesystem::path& file, std::string& error) const {
  if (!_backend) {
    error = "screenshot " + file.string() + ": nothing is drawn (no render backend)";
    return false;
  }
  Bitmap frame;
  if (!_backend->ReadPixels(frame)) {
    error = "screenshot " + file.string() + ": the render backend holds no finished frame";
    return false;
  }
  return WritePng(frame, file, error);
}

RenderSystem::FrameCounts RenderSystem::lastFrame() const { return _state->last; }

void RenderSystem::RedrawStill() { _state->stillKey.reset(); }

void RenderSystem::Draw() {
  if (!_backend) return;
  RenderBackend& backend = *_backend;
  Camera* camera = Camera::main();
  backend.BeginFrame(camera ? camera->backgroundColor : kNoCameraColor);
  _state->last = {};
  if (camera) DrawWorld(*camera, false);
  const std::vector<OverlayPass*> overlays = _overlays;  // a pass may add or remove passes
  for (OverlayPass* pass : overlays) {
    backend.SetClip(nullptr);
    pass->DrawOverlay(backend);
  }
  backend.SetClip(nullptr);
  if (camera) DrawWorld(*camera, true);
  backend.SetClip(nullptr);
  backend.EndFrame();
}

void RenderSystem::DrawWorld(const Camera& camera, bool overInterface) {
  RenderBackend& backend = *_backend;
  const Vector2 screen = screenSize();
  const Scene* active = _runtime.activeScene();
  const Scene* persistent = _runtime.persistentScene();
  auto ours = [&](const Component* c) {
    const Scene* scene = c->gameObject()->scene();
    return scene == active || scene == persistent;
  };

  std::vector<State::Entry>& entries = _state->entries;
  entries.clear();
  for (Renderer* r : Renderer::Enabled()) {
    if (r->overInterface != overInterface || !r->isActiveAndEnabled() || !ours(r)) continue;
    entries.push_back(
        {SortingLayerOrder(r->sortingLayerName), r->sortingOrder, r->creationOrder(), r});
  }
  std::sort(entries.begin(), entries.end(), [](const State::Entry& a, const State::Entry& b) {
    return std::tie(a.layer, a.order, a.made) < std::tie(b.layer, b.order, b.made);
  });
  if (entries.empty()) return;

  // The camera as a frame: world units to target pixels (y down).
  const Vector3 s0 = camera.WorldToScreenPoint({0, 0, 0});
  const Vector3 sx = camera.WorldToScreenPoint({1, 0, 0}) - s0;
  const Vector3 sy = camera.WorldToScreenPoint({0, 1, 0}) - s0;
  RenderContext context(backend, WorldFrame{{s0.x, screen.y - s0.y}, {sx.x, -sx.y}, {sy.x, -sy.y}},
                        camera.pixelsPerUnit());

  // Masks are rectangles: the pixels around each enabled mask's quad.
  std::vector<State::MaskBox>& masks = _state->masks;
  masks.clear();
  for (SpriteMask* m : SpriteMask::Enabled()) {
    if (!m->isActiveAndEnabled() || !ours(m)) continue;
    masks.push_back({m, ToTarget(context, m->bounds())});
  }
  // Renderers of one sorting order meet the same masks, and they come one after another.
  std::optional<int> clipOrder;
  MaskClip clip;
  const auto clipFor = [&](const Renderer& r) -> const MaskClip& {
    if (clipOrder != r.sortingOrder) {
      clipOrder = r.sortingOrder;
      std::optional<TargetBox> area;
      for (const State::MaskBox& m : masks) {
        if (!m.mask->Affects(r)) continue;
        area = area ? TargetBox{std::min(area->x0, m.box.x0), std::min(area->y0, m.box.y0),
                                std::max(area->x1, m.box.x1), std::max(area->y1, m.box.y1)}
                    : m.box;
      }
      clip = ClipOf(area, screen);
    }
    return clip;
  };

  // Draws one renderer if the camera sees it; true when it does.
  const auto draw = [&](Renderer& r) {
    const TargetBox box = ToTarget(context, r.bounds());
    if (box.x1 < 0 || box.y1 < 0 || box.x0 > screen.x || box.y0 > screen.y) return false;
    switch (r.maskInteraction) {
      case SpriteMaskInteraction::None:
        context.SetClip(std::nullopt);
        r.Render(context);
        break;
      case SpriteMaskInteraction::VisibleInsideMask: {
        const MaskClip& c = clipFor(r);
        if (!c.inside) return false;
        context.SetClip(c.inside);
        r.Render(context);
        break;
      }
      case SpriteMaskInteraction::VisibleOutsideMask: {
        const MaskClip& c = clipFor(r);
        if (!c.masked) {
          context.SetClip(std::nullopt);
          r.Render(context);
        }
        for (int i = 0; i < c.outsideCount; ++i) {
          context.SetClip(c.outside[i]);
          r.Render(context);
        }
        break;
      }
    }
    return true;
  };

  FrameCounts& last = _state->last;
  const auto seen = [&](const TargetBox& box) {
    return box.x1 >= 0 && box.y1 >= 0 && box.x0 <= screen.x && box.y0 <= screen.y;
  };
  // The still start: the still renderers in order, each drawn before the renderers that are not
  // still and came before it in order, when it meets none of them (then the order of the two
  // changes no pixel). A still renderer meeting one is drawn after the start, as they are. The
  // start ends at the first renderer that cannot be drawn after it (its drawing may leave its
  // bounds) or when too many are.
  std::vector<Renderer*>& kept = _state->kept;
  std::vector<Renderer*>& after = _state->after;
  std::vector<TargetBox>& afterBoxes = _state->afterBoxes;
  kept.clear();
  after.clear();
  afterBoxes.clear();
  std::size_t from = 0;  // the entries from here are drawn in order after the start
  if (!overInterface && backend.KeepsFrameStart()) {
    for (; from < entries.size(); ++from) {
      Renderer& r = *entries[from].renderer;
      // Grown: pixels on a box's edge belong to both.
      TargetBox box = ToTarget(context, r.bounds());
      box = {box.x0 - kMeetMargin, box.y0 - kMeetMargin, box.x1 + kMeetMargin,
             box.y1 + kMeetMargin};
      if (r.still) {
        const bool meets = std::any_of(afterBoxes.begin(), afterBoxes.end(), [&](const auto& b) {
          return box.x0 < b.x1 && b.x0 < box.x1 && box.y0 < b.y1 && b.y0 < box.y1;
        });
        if (!meets) {
          kept.push_back(&r);
          continue;
        }
      } else if (!seen(box)) {
        continue;  // draws nothing
      }
      if (!r.DrawsWithinBounds() || after.size() == kMostAfterStillStart) break;
      after.push_back(&r);
      afterBoxes.push_back(box);
    }
    if (kept.empty()) {
      after.clear();
      from = 0;
    }
  }
  if (kept.empty()) {
    _state->stillKey.reset();
  } else {
    DrawKey key;
    key.Add(s0).Add(sx).Add(sy).Add(screen).Add(camera.backgroundColor);
    bool masked = false;
    for (const Renderer* r : kept) {
      const WorldFrame frame = WorldFrame::Of(r->transform());
      key.Add(r).Add(r->creationOrder()).Add(r->maskInteraction).Add(r->LookKey());
      key.Add(frame.origin).Add(frame.axisX).Add(frame.axisY);
      masked = masked || r->maskInteraction != SpriteMaskInteraction::None;
    }
    if (masked) {
      for (const State::MaskBox& m : masks) key.Add(m.mask).Add(m.box);
    }
    if (_state->stillKey == key.value() && backend.HasKeptStart()) {
      backend.DrawKeptStart();
      for (const Renderer* r : kept) last.fromStillStart += seen(ToTarget(context, r->bounds()));
      last.renderers += last.fromStillStart;
    } else {
      backend.BeginKeepingStart();
      for (Renderer* r : kept) last.renderers += draw(*r) ? 1 : 0;
      context.SetClip(std::nullopt);
      context.Flush();
      backend.EndKeepingStart();
      _state->stillKey = key.value();
      last.stillStartDrawn = true;
    }
  }
  for (Renderer* r : after) last.renderers += draw(*r) ? 1 : 0;
  for (std::size_t i = from; i < entries.size(); ++i) {
    last.renderers += draw(*entries[i].renderer) ? 1 : 0;
  }
  context.Flush();
  last.drawCalls += context.drawCalls();
}

}  // namespace engine
