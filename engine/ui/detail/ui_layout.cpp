/*
 * Lays out the canvas trees and turns them into ordered lists of graphics for drawing and hit
 * testing. Run goes over the root canvases; LayOutRoot fits each to the screen, then WalkPlan
 * places the elements below from a flattened copy of the tree, or LayOutChildren does so from the
 * live hierarchy when a step changes the structure midway. Collect sorts the canvases that draw on
 * their own and gathers their graphics, which Raycast searches from the top down. The flattened
 * plans are kept per engine and canvas, and hold raw pointers that count only while the root's
 * structure version is unchanged.
 */
#include "engine/ui/detail/ui_layout.h"

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"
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
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine::detail {

namespace {

bool Live(const GameObject* o) { return o && !o->destroyPending(); }

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

/// RectTransform::rect of an element that is not a root canvas, from its parent's rect
/// (`parentRect` nullptr: the parent has no RectTransform), without walking up the tree.
Rect RectUnder(const RectTransform& rt, const Rect* parentRect) {
  // sizeDelta is added to the span between the anchors: in a parent 200 wide, anchors 0.25 to 0.75
  // with a sizeDelta of 10 give 110. With the pivot at 0.5 the rect then starts at x = -55, since
  // it is measured from the pivot.
  Vector2 size = rt.sizeDelta;
  if (rt.anchorMax != rt.anchorMin && parentRect) {
    size += Mul(rt.anchorMax - rt.anchorMin, parentRect->size());
  }
  return {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

// A nested canvas without overrideSorting fails this test: its graphics are gathered into the
// layer of a canvas above it.
bool DrawsOnItsOwn(const Canvas& c) {
  return c.enabled() && Live(c.gameObject()) && c.gameObject()->activeInHierarchy() &&
         (c.isRootCanvas() || c.overrideSorting);
}

}  // namespace

// A root canvas's tree flattened parent first, so a node's subtree is the run from its index up to
// `end`, and setting the loop index to end - 1 skips it whole.
struct UILayout::Plan {
  struct Node {
    GameObject* object;
    RectTransform* rect;  // the first of each, as GetComponent finds them
    HorizontalOrVerticalLayoutGroup* group;
    Canvas* canvas;
    int parent;  // -1 at the root
    int end;     // one past the last node of its subtree
    // Ranges of this object's components in the lists below.
    std::uint32_t slidersBegin, slidersEnd, selectablesBegin, selectablesEnd;
    std::uint32_t graphicsBegin, graphicsEnd, groupsBegin, groupsEnd;
  };
  GameObject* root = nullptr;
  std::uint64_t version = 0;
  std::vector<Node> nodes;
  std::vector<Slider*> sliders;
  std::vector<Selectable*> selectables;
  std::vector<Graphic*> graphics;
  std::vector<CanvasGroup*> groups;
  // Per-node scratch of the walks.
  std::vector<Rect> rects;
  // Indexed like nodes. A parent comes before its children, so its values are ready when they are
  // read.
  std::vector<float> alphas;
  std::vector<char> blocks;
};

namespace {

/// An engine's layout plans, by canvas.
struct Plans {
  std::unordered_map<const Canvas*, std::unique_ptr<UILayout::Plan>> byCanvas;
};

std::unordered_map<const Canvas*, std::unique_ptr<UILayout::Plan>>& PlansByCanvas() {
  return EngineContext::Current().Get<Plans>().byCanvas;
}

}  // namespace

// The map is keyed by address, so an entry left behind could be taken for that of a later canvas
// created at the same address.
void UILayout::Forget(const Canvas* canvas) { PlansByCanvas().erase(canvas); }

// The canvas must have a game object. A new plan has a null root, so its first use builds it
// through the same test that catches a changed version.
UILayout::Plan& UILayout::PlanOf(Canvas& canvas) {
  std::unique_ptr<Plan>& plan = PlansByCanvas()[&canvas];
  if (!plan) plan = std::make_unique<Plan>();
  GameObject* root = canvas.gameObject();
  if (plan->root != root || plan->version != root->structureVersion()) Rebuild(*plan, *root);
  return *plan;
}

void UILayout::Rebuild(Plan& plan, GameObject& root) {
  plan.root = &root;
  plan.version = root.structureVersion();
  plan.nodes.clear();
  plan.sliders.clear();
  plan.selectables.clear();
  plan.graphics.clear();
  plan.groups.clear();
  auto size = [](const auto& list) { return static_cast<std::uint32_t>(list.size()); };
  // Adds an object, then its children, depth first. A root with children A (holding A1) and B
  // gives the nodes root, A, A1, B with ends 4, 3, 3, 4.
  auto add = [&](auto&& self, GameObject& object, int parent) -> void {
    const int index = static_cast<int>(plan.nodes.size());
    Plan::Node node{&object, nullptr, nullptr, nullptr, parent, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    node.slidersBegin = size(plan.sliders);
    node.selectablesBegin = size(plan.selectables);
    node.graphicsBegin = size(plan.graphics);
    node.groupsBegin = size(plan.groups);
    for (int i = 0; i < object.componentCount(); ++i) {
      Component* c = object.GetComponentAt(i);
      // Disabled components are kept, because the walks ask enabled() each time; those queued for
      // destruction are left out for good.
      if (c->destroyPending()) continue;
      if (!node.rect) node.rect = GameObject::As<RectTransform>(c);
      if (!node.group) node.group = GameObject::As<HorizontalOrVerticalLayoutGroup>(c);
      if (!node.canvas) node.canvas = GameObject::As<Canvas>(c);
      // Separate tests rather than a chain of else, so a component that matches several of these
      // types lands in each list.
      if (auto* slider = GameObject::As<Slider>(c)) plan.sliders.push_back(slider);
      if (auto* selectable = GameObject::As<Selectable>(c)) plan.selectables.push_back(selectable);
      if (auto* graphic = GameObject::As<Graphic>(c)) plan.graphics.push_back(graphic);
      if (auto* group = GameObject::As<CanvasGroup>(c)) plan.groups.push_back(group);
    }
    node.slidersEnd = size(plan.sliders);
    node.selectablesEnd = size(plan.selectables);
    node.graphicsEnd = size(plan.graphics);
    node.groupsEnd = size(plan.groups);
    plan.nodes.push_back(node);
    for (int i = 0; i < object.childCount(); ++i) self(self, *object.GetChild(i), index);
    // Looked up again by index, since adding the children may have reallocated nodes. Only now is
    // the end of the subtree known.
    plan.nodes[static_cast<std::size_t>(index)].end = static_cast<int>(plan.nodes.size());
  };
  add(add, root, -1);
}

// Stops with false as soon as the structure version moves, because the plan's pointers and ranges
// may no longer match the tree.
bool UILayout::WalkPlan(Plan& plan, Reach reach) {
  const std::uint64_t version = plan.root->structureVersion();
  const int count = static_cast<int>(plan.nodes.size());
  plan.rects.resize(plan.nodes.size());
  for (int i = 0; i < count; ++i) {
    const Plan::Node& node = plan.nodes[static_cast<std::size_t>(i)];
    GameObject& object = *node.object;
    const Plan::Node* parent =
        node.parent >= 0 ? &plan.nodes[static_cast<std::size_t>(node.parent)] : nullptr;
    // The null check on the parent's RectTransform matters: a node without one never writes its
    // slot in rects, which may hold a value from an earlier pass.
    const Rect* parentRect =
        parent && parent->rect ? &plan.rects[static_cast<std::size_t>(node.parent)] : nullptr;
    // The root has no parent node and was already placed by LayOutRoot.
    if (parent) {
      if (!Live(&object) || (reach == Reach::Shown && !object.activeInHierarchy())) {
        i = node.end - 1;
        continue;
      }
      if (node.rect) Place(*node.rect, parentRect ? *parentRect : Rect{});
    }
    // With Reach::All a hidden element is still placed, but its controls and layout group are not
    // run.
    const bool shown = object.activeInHierarchy();
    // The same steps, in the same order, as LayOutChildren.
    if (shown) {
      for (std::uint32_t k = node.slidersBegin; k < node.slidersEnd; ++k) {
        plan.sliders[k]->UpdateVisuals();
      }
      for (std::uint32_t k = node.selectablesBegin; k < node.selectablesEnd; ++k) {
        if (plan.selectables[k]->enabled()) plan.selectables[k]->UpdateVisualState();
      }
      // Checked before the node's other pointers are used, since the updates above may have
      // changed the tree.
      if (plan.root->structureVersion() != version) return false;
    }
    if (node.rect) {
      if (shown && node.group && node.group->enabled()) {
        node.group->SetLayout(*node.rect);
        if (plan.root->structureVersion() != version) return false;
      }
      // Stored after the group has run and before the children, later in the list, read it as
      // their parent's rect.
      plan.rects[static_cast<std::size_t>(i)] =
          parentRect ? RectUnder(*node.rect, parentRect) : node.rect->rect();
    }
  }
  return true;
}

// `alpha` and `blocks` carry the groups above `start`; the groups on `start` itself are applied
// here.
void UILayout::GatherPlan(Plan& plan, int start, float alpha, bool blocks,
                          std::vector<Entry>& out) {
  plan.alphas.resize(plan.nodes.size());
  plan.blocks.resize(plan.nodes.size());
  const int end = plan.nodes[static_cast<std::size_t>(start)].end;
  // The same rules as Gather.
  for (int i = start; i < end; ++i) {
    const Plan::Node& node = plan.nodes[static_cast<std::size_t>(i)];
    const GameObject& object = *node.object;
    // The start node is exempt from the overrideSorting test, or a nested canvas's own layer would
    // come out empty.
    if (!object.activeInHierarchy() || object.destroyPending() ||
        (i != start && node.canvas && node.canvas->enabled() && node.canvas->overrideSorting)) {
      i = node.end - 1;
      continue;
    }
    float a = alpha;
    bool b = blocks;
    if (i != start) {
      // The parent was visited, because skipping it would have skipped this node too. A group at
      // alpha 0.5 under another at 0.5 gives 0.25.
      a = plan.alphas[static_cast<std::size_t>(node.parent)];
      b = plan.blocks[static_cast<std::size_t>(node.parent)] != 0;
    }
    for (std::uint32_t k = node.groupsBegin; k < node.groupsEnd; ++k) {
      const CanvasGroup* g = plan.groups[k];
      if (!g->enabled()) continue;
      a *= g->alpha;
      b = b && g->blocksRaycasts;
    }
    plan.alphas[static_cast<std::size_t>(i)] = a;
    plan.blocks[static_cast<std::size_t>(i)] = b ? 1 : 0;
    for (std::uint32_t k = node.graphicsBegin; k < node.graphicsEnd; ++k) {
      Graphic* g = plan.graphics[k];
      if (g->enabled()) out.push_back({g, a, b});
    }
  }
}

Vector2 UILayout::ScreenSize() {
  if (const UISystem* ui = EngineContext::Current().ui()) return ui->screenSize();
  if (const RenderSystem* render = EngineContext::Current().render()) return render->screenSize();
  const Runtime* runtime = EngineContext::Current().runtime();
  return runtime ? runtime->screenSize() : Vector2{};
}

float UILayout::RootScaleFactor(const Canvas& canvas, Vector2 screen) {
  const CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>();
  const float scale = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
  // Callers divide the screen size by this, so zero, negative and NaN factors become 1.
  return scale > 0 ? scale : 1.0f;
}

Vector2 UILayout::RootCanvasSize(const Canvas& canvas) {
  const Vector2 screen = ScreenSize();
  return screen / RootScaleFactor(canvas, screen);
}

void UILayout::Run(Vector2 screen, Reach reach) {
  // A layout step may create canvases (a slider callback building a label): walk a copy.
  const std::vector<Canvas*> canvases = Canvas::All();
  for (Canvas* c : canvases) {
    // Nested canvases are passed over here because the walk of their root's tree places them.
    if (Live(c->gameObject()) && c->isRootCanvas()) LayOutRoot(*c, screen, reach);
  }
}

// Reads the parent's rect as it stands, so what lies above the branch must already be laid out.
void UILayout::LayOutBranch(GameObject& object, Vector2 screen) {
  if (!object.activeInHierarchy()) return;
  // The topmost canvas at or above it; the passes skip trees with an object being destroyed.
  Canvas* root = nullptr;
  for (GameObject* o = &object; o; o = o->parent()) {
    if (!Live(o)) return;
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  }
  if (!root) return;
  if (root->gameObject() == &object) {
    LayOutRoot(*root, screen, Reach::Shown);
    return;
  }
  // The parent exists: the root canvas found above sits on another object, higher up.
  const RectTransform* parent = object.parent()->GetComponent<RectTransform>();
  const Rect parentRect = parent ? parent->rect() : Rect{};
  RectTransform* rt = object.GetComponent<RectTransform>();
  if (rt) Place(*rt, parentRect);
  LayOutChildren(object, rt, parent ? &parentRect : nullptr, Reach::Shown);
}

// For a 540x960 screen at scale 0.5 the root becomes 1080x1920 canvas units, with its centre at
// (270, 480).
void UILayout::LayOutRoot(Canvas& canvas, Vector2 screen, Reach reach) {
  GameObject& o = *canvas.gameObject();
  RectTransform* rt = o.GetComponent<RectTransform>();
  if (!rt) {
    struct Told {
      bool missingRect = false;
    };
    // The flag is kept per engine, so the error is logged once and not on each pass.
    if (bool& told = EngineContext::Current().Get<Told>().missingRect; !told) {
      Log::Error("Canvas '" + o.name() + "': needs a RectTransform to lay out");
      told = true;
    }
    return;
  }
  const float scale = RootScaleFactor(canvas, screen);

  // With both anchors at the same point, sizeDelta alone is the size.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = screen / scale;
  rt->anchoredPosition3D = {};
  Transform& t = o.transform();
  t.SetRotation(Quaternion::Identity());
  // Divides out the scale of a parent that is not a canvas: a factor of 0.5 under a parent scaled
  // by 2 gives a local scale of 0.25. A zero parent scale leaves the factor undivided.
  const Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3::One();
  auto safeDiv = [](float v, float s) { return s != 0 ? v / s : v; };
  t.SetLocalScale({safeDiv(scale, parentScale.x), safeDiv(scale, parentScale.y), 1});
  t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
  // Recorded as the pass's own values, so that Place would not take them for a move made by code
  // if this canvas later became nested.
  rt->_writtenLocal = t.localPosition();
  rt->_writtenAnchored = rt->anchoredPosition3D;
  // A hidden root still gets its size and transform; only the walk below it is left out.
  if (reach == Reach::Shown && !o.activeInHierarchy()) return;
  // After a false the whole tree is walked again from the root, so steps already done for earlier
  // nodes run a second time. The plan itself is rebuilt at the next PlanOf.
  if (!WalkPlan(PlanOf(canvas), reach)) LayOutChildren(o, rt, nullptr, reach);
}

void UILayout::LayOutChildren(GameObject& object, RectTransform* self, const Rect* parentRect,
                              Reach reach) {
  const bool shown = object.activeInHierarchy();
  // A hidden control's look is brought up to date by the pass that shows it.
  if (shown) {
    // Taken once, so components added by a slider's callback are not visited in these loops.
    const int count = object.componentCount();
    for (int i = 0; i < count; ++i) {
      Component* c = object.GetComponentAt(i);
      if (c->destroyPending()) continue;
      if (auto* slider = dynamic_cast<Slider*>(c)) slider->UpdateVisuals();
    }
    for (int i = 0; i < count; ++i) {
      Component* c = object.GetComponentAt(i);
      if (c->destroyPending() || !c->enabled()) continue;
      if (auto* selectable = dynamic_cast<Selectable*>(c)) selectable->UpdateVisualState();
    }
  }
  Rect selfRect;
  if (self) {
    if (auto* group = object.GetComponent<HorizontalOrVerticalLayoutGroup>();
        shown && group && group->enabled()) {
      group->SetLayout(*self);
    }
    // A root canvas's size comes from the screen, any other from its parent's rect.
    selfRect = parentRect ? RectUnder(*self, parentRect) : self->rect();
  }
  // The child count is read again on each turn, so children appended by a step during the walk are
  // placed as well.
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject* child = object.GetChild(i);
    if (!Live(child)) continue;
    if (reach == Reach::Shown && !child->activeInHierarchy()) continue;
    RectTransform* rt = child->GetComponent<RectTransform>();
    if (rt) Place(*rt, selfRect);
    LayOutChildren(*child, rt, self ? &selfRect : nullptr, reach);
  }
}

// The reference is the point between the anchors picked by the pivot. In a parent rect from x =
// -100 and 200 wide, anchors at 1 give 100, and an anchored x of -20 puts the child at 80.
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
    // Solves the placement backwards: with the reference at 100, a Transform moved to 130 gives an
    // anchored x of 30. If the anchored position changed too, or _driven is set, the anchored
    // position wins.
    child.anchoredPosition3D = {local.x - reference.x, local.y - reference.y, local.z};
  }
  const Vector3 placed(reference.x + child.anchoredPosition3D.x,
                       reference.y + child.anchoredPosition3D.y, child.anchoredPosition3D.z);
  t.SetLocalPosition(placed);
  // The next pass compares with these two values to tell which side was changed in between.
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
  // Creation indices differ within an engine, so ties are settled: orders 0, 5, 0 created in that
  // sequence draw first, third, second.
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
    // Starts at the parent, as the gathering applies the canvas's own groups; starting at the
    // canvas would count them twice.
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
    // Plans are built from the root canvas, so a nested canvas has to find its own node; for a
    // root it is node 0.
    Plan& plan = PlanOf(*const_cast<Canvas*>(root));
    int start = -1;
    for (std::size_t i = 0; i < plan.nodes.size() && start < 0; ++i) {
      if (plan.nodes[i].object == c->gameObject()) start = static_cast<int>(i);
    }
    if (start >= 0) {
      GatherPlan(plan, start, alpha, blocks, layer.entries);
    } else {
      // The object is not in the plan, so the live hierarchy is walked instead.
      Gather(*c->gameObject(), alpha, blocks, true, layer.entries);
    }
    layers.push_back(std::move(layer));
  }
  return layers;
}

// `alpha` and `blocks` are passed by value, so a group affects its own subtree and not the
// siblings after it.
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
    // Last drawn is topmost, so both loops run backwards. A graphic that fails any test lets the
    // point through to what lies beneath.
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
    // An inactive object on the way up ends the search, whereas a disabled Selectable is passed
    // over in favour of one further up.
    if (!o->activeInHierarchy()) return nullptr;
    for (Selectable* s : o->GetComponents<Selectable>()) {
      if (s->enabled()) return s;
    }
  }
  return nullptr;
}

}  // namespace engine::detail
