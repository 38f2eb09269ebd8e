#include "engine/ui/detail/ui_layout.h"

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace engine::detail {

namespace {

bool Live(const GameObject* o) { return o && !o->destroyPending(); }

bool DrawsOnItsOwn(const Canvas& c) {
  return c.enabled() && Live(c.gameObject()) && c.gameObject()->activeInHierarchy() &&
         (c.isRootCanvas() || c.overrideSorting);
}

}  // namespace

Vector2 UILayout::ScreenSize() {
  if (const UISystem* ui = UISystem::Active()) return ui->screenSize();
  if (const RenderSystem* render = RenderSystem::Current()) return render->screenSize();
  return {540, 960};
}

float UILayout::RootScaleFactor(const Canvas& canvas, Vector2 screen) {
  const CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>();
  const float scale = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
  return scale > 0 ? scale : 1.0f;
}

Vector2 UILayout::RootCanvasSize(const Canvas& canvas) {
  const Vector2 screen = ScreenSize();
  return screen / RootScaleFactor(canvas, screen);
}

void UILayout::Run(Vector2 screen) {
  // A layout step may create canvases (a slider callback building a label): walk a copy.
  const std::vector<Canvas*> canvases = Canvas::All();
  for (Canvas* c : canvases) {
    if (Live(c->gameObject()) && c->isRootCanvas()) LayOutRoot(*c, screen);
  }
}

void UILayout::LayOutRoot(Canvas& canvas, Vector2 screen) {
  GameObject& o = *canvas.gameObject();
  RectTransform* rt = o.GetComponent<RectTransform>();
  if (!rt) {
    static bool warned = false;
    if (!warned) Log::Error("Canvas '" + o.name() + "': needs a RectTransform to lay out");
    warned = true;
    return;
  }
  const float scale = RootScaleFactor(canvas, screen);

  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = screen / scale;
  rt->anchoredPosition3D = {};
  Transform& t = o.transform();
  t.SetRotation(Quaternion::Identity());
  const Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3::One();
  auto safeDiv = [](float v, float s) { return s != 0 ? v / s : v; };
  t.SetLocalScale({safeDiv(scale, parentScale.x), safeDiv(scale, parentScale.y), 1});
  t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
  rt->_writtenLocal = t.localPosition();
  rt->_writtenAnchored = rt->anchoredPosition3D;
  LayOutChildren(o, rt);
}

void UILayout::LayOutChildren(GameObject& object, const RectTransform* self) {
  const bool shown = object.activeInHierarchy();
  // A hidden control's look is brought up to date by the pass that shows it.
  if (shown) {
    for (Slider* slider : object.GetComponents<Slider>()) slider->UpdateVisuals();
    for (Selectable* selectable : object.GetComponents<Selectable>()) {
      if (selectable->enabled()) selectable->UpdateVisualState();
    }
  }
  if (self && shown) {
    if (auto* group = object.GetComponent<HorizontalOrVerticalLayoutGroup>();
        group && group->enabled()) {
      group->SetLayout(*const_cast<RectTransform*>(self));
    }
  }
  const Rect parentRect = self ? self->rect() : Rect{};
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject* child = object.GetChild(i);
    if (!Live(child)) continue;
    RectTransform* rt = child->GetComponent<RectTransform>();
    if (rt) Place(*rt, parentRect);
    LayOutChildren(*child, rt);
  }
}

void UILayout::Place(RectTransform& child, const Rect& parentRect) {
  const Vector2 reference(
      parentRect.x +
          mathf::Lerp(child.anchorMin.x, child.anchorMax.x, child.pivot.x) * parentRect.width,
      parentRect.y +
          mathf::Lerp(child.anchorMin.y, child.anchorMax.y, child.pivot.y) * parentRect.height);
  Transform& t = child.transform();
  const Vector3 local = t.localPosition();
  // Code moved the Transform and left the anchored position alone: the Transform leads.
  if (!child._driven && child.anchoredPosition3D == child._writtenAnchored &&
      !(local == child._writtenLocal)) {
    child.anchoredPosition3D = {local.x - reference.x, local.y - reference.y, local.z};
  }
  const Vector3 placed(reference.x + child.anchoredPosition3D.x,
                       reference.y + child.anchoredPosition3D.y, child.anchoredPosition3D.z);
  t.SetLocalPosition(placed);
  child._writtenLocal = placed;
  child._writtenAnchored = child.anchoredPosition3D;
  child._driven = false;
}

std::vector<UILayout::Layer> UILayout::Collect() {
  const Vector2 screen = ScreenSize();
  std::vector<Canvas*> drawing;
  for (Canvas* c : Canvas::All()) {
    if (DrawsOnItsOwn(*c)) drawing.push_back(c);
  }
  std::stable_sort(drawing.begin(), drawing.end(), [](const Canvas* a, const Canvas* b) {
    const int oa = a->effectiveSortingOrder(), ob = b->effectiveSortingOrder();
    return oa != ob ? oa < ob : a->creationIndex() < b->creationIndex();
  });
  std::vector<Layer> layers;
  layers.reserve(drawing.size());
  for (Canvas* c : drawing) {
    // Groups above a nested canvas still apply to it.
    float alpha = 1;
    bool blocks = true;
    for (const GameObject* o = c->gameObject()->parent(); o; o = o->parent()) {
      for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
      }
    }
    const Canvas* root = c->rootCanvas();
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    Layer layer{
        c,
        RootScaleFactor(*root, screen),
        scaler && scaler->referencePixelsPerUnit > 0 ? scaler->referencePixelsPerUnit : 100.0f,
        {}};
    Gather(*c->gameObject(), alpha, blocks, true, layer.entries);
    layers.push_back(std::move(layer));
  }
  return layers;
}

void UILayout::Gather(GameObject& object, float alpha, bool blocks, bool layerRoot,
                      std::vector<Entry>& out) {
  if (!object.activeInHierarchy() || object.destroyPending()) return;
  if (!layerRoot) {
    const Canvas* nested = object.GetComponent<Canvas>();
    if (nested && nested->enabled() && nested->overrideSorting) return;  // a layer of its own
  }
  for (const CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    alpha *= g->alpha;
    blocks = blocks && g->blocksRaycasts;
  }
  for (Graphic* g : object.GetComponents<Graphic>()) {
    if (g->enabled()) out.push_back({g, alpha, blocks});
  }
  for (int i = 0; i < object.childCount(); ++i) {
    Gather(*object.GetChild(i), alpha, blocks, false, out);
  }
}

Graphic* UILayout::Raycast(Vector2 screenPoint) {
  const std::vector<Layer> layers = Collect();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    for (auto e = layer->entries.rbegin(); e != layer->entries.rend(); ++e) {
      if (e->blocksRaycasts && e->graphic->raycastTarget && e->graphic->Raycast(screenPoint)) {
        return e->graphic;
      }
    }
  }
  return nullptr;
}

Selectable* UILayout::HandlerOf(const Graphic* graphic) {
  if (!graphic) return nullptr;
  for (GameObject* o = graphic->gameObject(); o; o = o->parent()) {
    if (!o->activeInHierarchy()) return nullptr;
    for (Selectable* s : o->GetComponents<Selectable>()) {
      if (s->enabled()) return s;
    }
  }
  return nullptr;
}

}  // namespace engine::detail
