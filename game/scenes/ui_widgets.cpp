/*
 * Builds the interface's panels, icons, texts and buttons out of engine elements, so that screens
 * share one look. The builders are layered: `Element` makes a named child rect, `AddImage` or
 * `AddText` puts a graphic on it, and the button builders combine these and then adjust what
 * differs. Nothing is remembered between calls, and a builder that returns a pointer hands back
 * what it has just made, so the caller can change it further. Button faces take taps, while
 * labels, icons and rings let them through.
 */
#include "game/scenes/ui_widgets.h"

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/scene_look.h"
#include "game/services/max_manager.h"

#include <array>
#include <string>

namespace game::scene {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

RectTransform* Element(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 at,
                       Vector2 size) {
  return engine::AddElement(parent, name, anchor, at, size);
}

RectTransform* Stretch(GameObject* parent, const std::string& name) {
  return engine::AddStretchedElement(parent, name);
}

void AddSkyRings(GameObject* panel) {
  struct Ring {
    Vector2 at;
    float side;
    float alpha;
  };
  // Each row is the offset from the panel's centre, the side and the opacity; with opacities of
  // 0.05 to 0.08 the white rings stay faint over the panel's own colour.
  constexpr std::array<Ring, 6> kRings = {{{{-420, 560}, 300, 0.07f},
                                           {{440, 300}, 220, 0.08f},
                                           {{-380, -120}, 170, 0.06f},
                                           {{400, -380}, 320, 0.06f},
                                           {{-300, 820}, 120, 0.08f},
                                           {{330, 760}, 160, 0.05f}}};
  for (std::size_t i = 0; i < kRings.size(); ++i) {
    const Ring& ring = kRings[i];
    AddImage(Element(panel, "Ring " + std::to_string(i + 1), kAnchorCenter, ring.at,
                     {ring.side, ring.side}),
             RingSprite(0.72f), Color::White().WithAlpha(ring.alpha), false);
  }
}

Image* AddImage(RectTransform* rect, std::shared_ptr<engine::Sprite> sprite, Color color,
                bool raycast) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->raycastTarget = raycast;
  return image;
}

Image* AddPanel(RectTransform* rect, int radius, Color color, bool raycast) {
  Image* image = AddImage(rect, PanelSprite(radius), color, raycast);
  // The sprite is chosen by radius alone and knows nothing of the rect's size, hence the sliced
  // type rather than a plain stretch.
  image->type = Image::Type::Sliced;
  return image;
}

Image* AddButtonFace(RectTransform* rect, int radius, Color color) {
  // The face must be a raycast target, since the label and icon laid over it are not.
  Image* image = AddImage(rect, ButtonSprite(radius), color, true);
  image->type = Image::Type::Sliced;
  return image;
}

Image* AddIcon(GameObject* parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
               Vector2 at, Vector2 size, Color color) {
  Image* image =
      AddImage(Element(parent, name, kAnchorCenter, at, size), std::move(sprite), color, false);
  image->preserveAspect = true;
  return image;
}

Text* AddText(GameObject* parent, const std::string& name, const std::string& content, Vector2 at,
              Vector2 size, int fontSize, Color color, bool bold, Vector2 anchor) {
  RectTransform* rect = Element(parent, name, anchor, at, size);
  auto* text = rect->gameObject()->AddComponent<Text>();
  text->text = content;
  text->fontSize = fontSize;
  text->color = color;
  text->bold = bold;
  text->face = bold ? engine::FontFace::Display : engine::FontFace::Body;
  text->alignment = engine::TextAnchor::MiddleCenter;
  // A line wider than `size` runs past the rect instead of breaking; `AddParagraph` switches this
  // to wrapping after the call.
  text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  text->raycastTarget = false;
  return text;
}

Text* AddParagraph(GameObject* parent, const std::string& name, const std::string& content,
                   Vector2 at, Vector2 size, int fontSize, Color color) {
  Text* text = AddText(parent, name, content, at, size, fontSize, color, false);
  text->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  return text;
}

void Outline(Text* text, float width) {
  text->outline.width = width;
  text->outline.color = palette::kStroke;
}

engine::Button* AddButton(GameObject* parent, const std::string& name, Vector2 at, Vector2 size,
                          Color color, const std::string& label, std::function<void()> onClick) {
  RectTransform* rect = Element(parent, name, kAnchorCenter, at, size);
  // The corner radius is 30% of the height, cut to a whole number: a button 160 high gets 48.
  Image* face = AddButtonFace(rect, static_cast<int>(size.y * 0.3f), color);
  auto* button = rect->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = face;
  // An empty function is not registered, because calling an empty `std::function` throws.
  if (onClick) button->onClick.Add(std::move(onClick));
  // `AddVideoButton` finds this text by the name "Label", so the two names must change together.
  Text* text = AddText(rect->gameObject(), "Label", label, {0, 6}, size, 54, Color::White());
  Outline(text, 2);
  return button;
}

engine::Button* AddIconButton(GameObject* parent, const std::string& name, Vector2 at, float side,
                              Color color, art::IconKind icon, std::function<void()> onClick) {
  RectTransform* rect = Element(parent, name, kAnchorCenter, at, {side, side});
  // A radius of half the side turns the square face into a circle.
  Image* face = AddButtonFace(rect, static_cast<int>(side / 2), color);
  auto* button = rect->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = face;
  if (onClick) button->onClick.Add(std::move(onClick));
  AddIcon(rect->gameObject(), "Icon", IconSprite(icon), {0, 3}, {side * 0.56f, side * 0.56f});
  return button;
}

engine::Button* AddVideoButton(GameObject* parent, const std::string& name, Vector2 at,
                               Vector2 size, Color color, const std::string& label,
                               std::function<void()> onClick) {
  // Checked once, while the button is built: a manager that appears later does not enable a button
  // already made.
  const bool available = MaxManager::instance != nullptr;
  // Without a manager `nullptr` becomes an empty function, so `AddButton` registers no click
  // handler at all.
  engine::Button* button =
      AddButton(parent, name, at, size, color, label, available ? std::move(onClick) : nullptr);
  Text* text = button->gameObject()->Find("Label")->GetComponent<Text>();
  text->fontSize = 44;
  // Moves the label right to make room for the play icon, replacing the offset `AddButton` gave
  // it.
  text->rectTransform()->SetAnchoredPosition({30, 5});
  // The icon's centre sits 70 units in from the left edge: on a button 400 wide, x is -(200 - 70)
  // = -130.
  AddIcon(button->gameObject(), "Play", IconSprite(art::IconKind::Play), {-(size.x / 2 - 70), 4},
          {56, 56});
  if (available) return button;
  button->interactable = false;
  // The tag overhangs the top right corner. On a 400 by 140 button its centre is (145, 63), so it
  // reaches 9 units past the right edge and 19 above the top.
  RectTransform* soon = Element(button->gameObject(), "Soon Tag", kAnchorCenter,
                                {size.x / 2 - 55, size.y / 2 - 7}, {128, 52});
  // Radius 26 is half the tag's height of 52, which rounds its ends fully.
  AddImage(soon, ButtonSprite(26), palette::kOrange, false)->type = Image::Type::Sliced;
  Outline(AddText(soon->gameObject(), "Text", "Soon", {0, 3}, {128, 52}, 34, Color::White()), 2);
  return button;
}

}  // namespace game::scene
