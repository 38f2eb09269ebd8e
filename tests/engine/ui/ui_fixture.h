/*
 * Shared base for the interface tests: it starts the headless engine, makes a root canvas and
 * offers helpers that build elements, send pointer input and record drawing. Builders add to that
 * canvas unless given another parent. Pointer helpers take screen pixels and run a frame after
 * each event, whereas element positions and sizes are in canvas units.
 */
#pragma once

#include "engine/input/input_system.h"
#include "engine/render/render_backend.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_test.h"
#include "tests/support/recording_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ui_test {

using test::RecordingBackend;

/// A headless engine with input and the interface, and a 1080 x 1920 canvas on a 540 x 960
/// screen (canvas units are two screen pixels).
class UiTest : public test::EngineTest {
 protected:
  engine::InputSystem& input = driver.input();
  engine::UISystem& ui = driver.ui();
  // Initialised in the base, so derived fixtures can build elements in their own member
  // initialisers.
  engine::Canvas* canvas = MakeCanvas("Canvas");

  engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>();
    auto* c = o->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    // Only a root canvas gets a scaler; a nested one is made without.
    if (!parent) o->AddComponent<engine::CanvasScaler>();
    return c;
  }

  /// An element at `position` (canvas units from the parent's centre) of `size`.
  static engine::RectTransform* Element(engine::GameObject* parent, engine::Vector2 position,
                                        engine::Vector2 size, const std::string& name = "Element") {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchoredPosition(position);
    // This is the actual size only while both anchors coincide. If a test spreads them afterwards,
    // it is added to the anchored span, so {0, 0} then fills the parent.
    rt->sizeDelta = size;
    return rt;
  }

  engine::Image* MakeImage(engine::Vector2 position, engine::Vector2 size,
                           engine::GameObject* parent = nullptr) {
    auto* rt = Element(parent ? parent : canvas->gameObject(), position, size, "Image");
    return rt->gameObject()->AddComponent<engine::Image>();
  }

  /// A button with an image that counts its clicks into `clicks`.
  engine::Button* MakeButton(engine::Vector2 position, engine::Vector2 size, int* clicks,
                             engine::GameObject* parent = nullptr) {
    engine::Image* image = MakeImage(position, size, parent);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The counter is held by pointer, so it must be valid and outlive any click on the button.
    button->onClick.Add([clicks] { ++*clicks; });
    return button;
  }

  // Runs a frame so that the press has been handled when this returns, and tests can check its
  // effect at once.
  void Press(engine::Vector2 p) {
    input.Press(engine::PointerSource::Script, 0, p);
    driver.RunFrame();
  }
  void Drag(engine::Vector2 p) {
    input.Drag(engine::PointerSource::Script, 0, p);
    driver.RunFrame();
  }
  void Release(engine::Vector2 p) {
    input.Release(engine::PointerSource::Script, 0, p);
    driver.RunFrame();
  }
  void Tap(engine::Vector2 p) {
    Press(p);
    Release(p);
  }

  /// Lays out and draws every canvas into `backend`.
  void DrawInto(RecordingBackend& backend) {
    // Each call leaves just this frame's draw calls in the backend, so a test can draw repeatedly
    // and still count one frame.
    backend.BeginFrame(engine::Color::Black());
    ui.DrawOverlay(backend);
    backend.EndFrame();
  }
};

}  // namespace ui_test
