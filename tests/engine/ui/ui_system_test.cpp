#include "engine/ui/ui_system.h"

#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Two 200 x 200 buttons overlapping in the middle of the screen: A spans screen x 170..270,
// B 220..320 (both y 430..530); B, the later sibling, is on top.
class TapTest : public ui_test::UiTest {
 protected:
  int clicksA = 0, clicksB = 0;
  Button* a = MakeButton({-100, 0}, {200, 200}, &clicksA);
  Button* b = MakeButton({0, 0}, {200, 200}, &clicksB);
  const Vector2 overlap{245, 480};
  const Vector2 onlyA{190, 480};
};

TEST_F(TapTest, TheTopmostTargetGetsTheClick) {
  Tap(overlap);
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 1);
  Tap(onlyA);
  EXPECT_EQ(clicksA, 1);
  Tap({20, 20});
  EXPECT_EQ(clicksA + clicksB, 2);
}

TEST_F(TapTest, GroupsAndStatesDecideWhoTakesTheTap) {
  struct Case {
    const char* name;
    void (*setUp)(Button& top);
    int clicksA, clicksB;
  };
  const Case cases[] = {
      {"group that lets taps through",
       [](Button& top) { top.gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       1, 0},
      {"non-interactable group swallows",
       [](Button& top) { top.gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, 0,
       0},
      {"non-interactable button swallows", [](Button& top) { top.interactable = false; }, 0, 0},
      {"image not a raycast target", [](Button& top) { top.image()->raycastTarget = false; }, 1, 0},
      {"inactive button", [](Button& top) { top.gameObject()->SetActive(false); }, 1, 0},
      // Its image still covers A, and nothing above it handles the tap.
      {"disabled button component", [](Button& top) { top.SetEnabled(false); }, 0, 0},
  };
  for (const Case& c : cases) {
    clicksA = clicksB = 0;
    c.setUp(*b);
    Tap(overlap);
    EXPECT_EQ(clicksA, c.clicksA) << c.name;
    EXPECT_EQ(clicksB, c.clicksB) << c.name;
    GameObject::Destroy(b->gameObject());
    b = MakeButton({0, 0}, {200, 200}, &clicksB);
  }
}

TEST_F(TapTest, ClickNeedsTheSameButtonAtBothEnds) {
  Press(overlap);
  Drag({20, 20});
  Release({20, 20});
  EXPECT_EQ(clicksB, 0);
  Press({20, 20});
  Release(overlap);
  EXPECT_EQ(clicksB, 0);
  Press(overlap);
  Drag(onlyA);  // over A now: B is not clicked, nor A
  Release(onlyA);
  EXPECT_EQ(clicksA + clicksB, 0);
  // Sliding off and back before lifting still clicks.
  Press(overlap);
  Drag({20, 20});
  Drag(overlap);
  Release(overlap);
  EXPECT_EQ(clicksB, 1);
  // A button that stops being interactable while held does not click.
  Press(overlap);
  b->interactable = false;
  Release(overlap);
  EXPECT_EQ(clicksB, 1);
}

TEST_F(TapTest, EveryButtonClickIsRaisedOnceMoreForTheWholeInterface) {
  std::vector<std::string> heard;
  a->onClick.Add([&heard] { heard.push_back("A"); });
  b->onClick.Add([&heard] { heard.push_back("B"); });
  ui.onButtonClick.Add([&heard] { heard.push_back("any button"); });
  Tap(overlap);
  Tap(onlyA);
  Tap({20, 20});  // on no button
  Press(overlap);
  Release({20, 20});  // lifted off the button: no click
  b->interactable = false;
  Tap(overlap);  // swallowed without a click
  EXPECT_EQ(heard, (std::vector<std::string>{"B", "any button", "A", "any button"}));
}

TEST_F(TapTest, HigherCanvasesAndOverridingNestedCanvasesAreOnTop) {
  // A later canvas below in order: its button is under B.
  int clicksLow = 0, clicksHigh = 0;
  Canvas* low = MakeCanvas("Low", -1);
  MakeButton({0, 0}, {200, 200}, &clicksLow, low->gameObject());
  Tap(overlap);
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(clicksLow, 0);
  // A nested canvas that overrides sorting with a higher order goes over B even though it is
  // an earlier sibling's child.
  Canvas* nested = MakeCanvas("Nested", 5, a->gameObject());
  nested->overrideSorting = true;
  nested->GetComponent<RectTransform>()->sizeDelta = {200, 200};
  MakeButton({50, 0}, {100, 100}, &clicksHigh, nested->gameObject());
  Tap(overlap);
  EXPECT_EQ(clicksHigh, 1);
  EXPECT_EQ(clicksB, 1);
  nested->overrideSorting = false;  // part of A's tree again: under B
  Tap(overlap);
  EXPECT_EQ(clicksB, 2);
}

TEST_F(TapTest, PressShrinksAndTintsOnRealTime) {
  Time::SetTimeScale(0);
  const Color normal = b->image()->transitionTint();
  Press(overlap);
  driver.RunSeconds(0.2);
  EXPECT_NEAR(b->transform().localScale().x, 0.92f, 1e-4f);
  EXPECT_EQ(b->image()->transitionTint(), b->colors.pressedColor);
  Release(overlap);
  driver.RunSeconds(0.3);
  EXPECT_NEAR(b->transform().localScale().x, 1, 1e-4f);
  EXPECT_EQ(b->image()->transitionTint(), normal);

  // A click that punches the button settles at its rest scale, not the pressed one.
  Time::SetTimeScale(1);
  b->onClick.Add([this] { Tweens::PunchScale(b->transform(), {0.2f, 0.2f, 0}, 0.3f); });
  Press(overlap);
  driver.RunSeconds(0.2);
  Release(overlap);
  driver.RunSeconds(0.6);
  EXPECT_EQ(clicksB, 2);
  EXPECT_NEAR(b->transform().localScale().x, 1, 1e-4f);

  b->interactable = false;
  driver.RunFrame();
  EXPECT_EQ(b->image()->transitionTint(), b->colors.disabledColor);
}

TEST_F(TapTest, ACopiedButtonIsAButtonOfItsOwn) {
  b->gameObject()->SetActive(false);
  GameObject* copy = GameObject::Instantiate(*b->gameObject(), canvas->gameObject());
  copy->SetActive(true);
  auto* button = copy->GetComponent<Button>();
  EXPECT_EQ(button->graphic(), copy->GetComponent<Image>());  // not the original's image
  int clicks = 0;
  button->onClick.Add([&clicks] { ++clicks; });
  Press(overlap);
  EXPECT_EQ(button->image()->transitionTint(), button->colors.pressedColor);
  Release(overlap);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clicksB, 0);  // the original's listeners stay with it
}

TEST_F(TapTest, PointerOverUiIsAboutRaycastTargets) {
  const Vector2 empty{20, 20};
  input.Hover(onlyA);
  driver.RunFrame();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  input.Hover(empty);
  driver.RunFrame();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  // A touch counts where it is.
  Press(overlap);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EXPECT_EQ(EventSystem::SelectableAt(overlap), b);
  Release(overlap);
  b->image()->raycastTarget = false;
  a->image()->raycastTarget = false;
  Press(overlap);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  Release(overlap);
  // A button scaled to nothing (popping in) covers nothing.
  a->image()->raycastTarget = true;
  a->transform().SetLocalScale({0, 0, 1});
  EXPECT_EQ(EventSystem::RaycastTopmost(onlyA), nullptr);
}

class SliderTest : public ui_test::UiTest {
 protected:
  // A 400 x 40 track centred on the screen (screen x 170..370), a fill area stretched over it
  // with a fill inside and a 40-unit handle.
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> changes;

  void SetUp() override {
    Image* track = MakeImage({0, 0}, {400, 40});
    slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* area = Element(track->gameObject(), {0, 0}, {0, 0}, "Fill Area");
    area->anchorMin = {0, 0};
    area->anchorMax = {1, 1};
    fill = Element(area->gameObject(), {0, 0}, {0, 0}, "Fill");
    fill->gameObject()->AddComponent<Image>();
    RectTransform* handleArea = Element(track->gameObject(), {0, 0}, {0, 0}, "Handle Area");
    handleArea->anchorMin = {0, 0};
    handleArea->anchorMax = {1, 1};
    handle = Element(handleArea->gameObject(), {0, 0}, {40, 0}, "Handle");
    handle->gameObject()->AddComponent<Image>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
  }
};

TEST_F(SliderTest, DraggingSetsTheValueAndTheFillFollows) {
  Press({220, 480});  // a quarter along: jumps there
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  Drag({320, 480});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  Drag({500, 480});  // past the end, off the slider: clamped, still dragging
  Release({500, 480});
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1}));

  slider->SetValue(0.5f);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(fill->rect().width, 200, 1e-3f);
  EXPECT_NEAR(fill->GetWorldCorners()[0].x, 170, 1e-3f);
  EXPECT_NEAR(handle->transform().position().x, 270, 1e-3f);

  // Grabbing the handle 5 pixels right of its centre does not jump; the drag moves it.
  changes.clear();
  Press({275, 480});
  EXPECT_TRUE(changes.empty());
  Drag({295, 480});
  Release({295, 480});
  EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);

  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  Press({320, 480});
  Release({320, 480});
  EXPECT_EQ(slider->value(), 8);  // 7.5 rounds up
  slider->interactable = false;
  Press({190, 480});
  Release({190, 480});
  EXPECT_EQ(slider->value(), 8);
}

TEST_F(SliderTest, AFilledFillImageTakesTheValueAsItsAmount) {
  Image* image = fill->GetComponent<Image>();
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Horizontal;
  slider->SetValue(0.3f);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(image->fillAmount, 0.3f);
  EXPECT_NEAR(fill->rect().width, 400, 1e-3f);

  // Set while hidden, shown by the first layout pass after it appears.
  slider->gameObject()->SetActive(false);
  slider->SetValue(0.8f);
  Canvas::ForceUpdateCanvases();
  slider->gameObject()->SetActive(true);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(image->fillAmount, 0.8f);
}

}  // namespace
}  // namespace engine
