/*
 * Checks that tweens on interface components move the right values and stop when their component
 * is deleted. Components are made bare, without game objects, and time is stepped by the tween
 * fixture.
 */
#include "engine/ui/ui_tweens.h"

#include "tests/engine/tween/tween_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

using UiTweensTest = test::TweenFixture;

TEST_F(UiTweensTest, FadeColourFillAndAnchoredPosition) {
  Image image;
  CanvasGroup group;
  Text text;
  RectTransform rect;
  image.color = {1, 0, 0, 1};
  rect.anchoredPosition3D = {10, 20, 7};
  Tweens::Fade(image, 0, 1).SetEase(Ease::Linear);
  Tweens::Fade(group, 0.5f, 1).SetEase(Ease::Linear);
  Tweens::Color(text, {1, 1, 1, 0}, 1).SetEase(Ease::Linear);
  Tweens::Fill(image, 0, 1).SetEase(Ease::Linear);
  Tweens::AnchorPos(rect, {20, 40}, 1).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_EQ(image.color, Color(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(group.alpha, 0.75f);
  EXPECT_EQ(text.color, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(image.fillAmount, 0.5f);
  // Halfway from (10, 20) to (20, 40); z is not part of the tween and stays 7.
  EXPECT_EQ(rect.anchoredPosition3D, Vector3(15, 30, 7));
  EXPECT_TRUE(Tweens::IsTweening(&image));

  // Passing true finishes the tweens at their targets. The text is therefore white with alpha 0
  // before it fades in; stopped halfway it would end up grey.
  Tweens::KillAll(true);
  Tweens::Fade(text, 1, 1);
  Tweens::Color(image, Color::Black(), 1);
  Tweens::AnchorPosX(rect, 0, 1);
  Tweens::AnchorPosY(rect, 5, 1);
  Run(1);
  EXPECT_EQ(text.color, Color(1, 1, 1, 1));
  EXPECT_EQ(image.color, Color::Black());
  EXPECT_EQ(rect.anchoredPosition3D, Vector3(0, 5, 7));
}

TEST_F(UiTweensTest, ADeletedComponentsTweenDiesQuietly) {
  auto image = std::make_unique<Image>();
  int calls = 0;
  Tween tween = Tweens::Fade(*image, 0, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  Run(0.25f);
  // Deleted a quarter of the way through: the one update already counted must stay the last call,
  // with no completion.
  image.reset();
  Run(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace engine
