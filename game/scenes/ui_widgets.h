#pragma once

#include "engine/core/math.h"
#include "game/art/ui_art.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game::scene {

/// Anchors of the gameplay canvas's elements (normalised parent coordinates).
inline constexpr engine::Vector2 kAnchorTop{0.5f, 1};
inline constexpr engine::Vector2 kAnchorCenter{0.5f, 0.5f};

/// A child element of `parent` with both anchors at `anchor`, at `at` from them, `size` canvas
/// units.
engine::RectTransform* Element(engine::GameObject* parent, const std::string& name,
                               engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size);
/// A child element filling `parent`.
engine::RectTransform* Stretch(engine::GameObject* parent, const std::string& name);

engine::Image* AddImage(engine::RectTransform* rect, std::shared_ptr<engine::Sprite> sprite,
                        engine::Color color, bool raycast);
/// A rounded card with an edge; `radius` in canvas units.
engine::Image* AddPanel(engine::RectTransform* rect, int radius, engine::Color color,
                        bool raycast = true);
/// A rounded, shaded button face; `radius` in canvas units.
engine::Image* AddButtonFace(engine::RectTransform* rect, int radius, engine::Color color);
/// A picture that keeps its aspect and lets taps through.
engine::Image* AddIcon(engine::GameObject* parent, const std::string& name,
                       std::shared_ptr<engine::Sprite> sprite, engine::Vector2 at,
                       engine::Vector2 size, engine::Color color = engine::Color::White());
/// One centred line of type that lets taps through: bold type (titles, numbers, labels) in the
/// rounded display face, plain type in the body face.
engine::Text* AddText(engine::GameObject* parent, const std::string& name,
                      const std::string& content, engine::Vector2 at, engine::Vector2 size,
                      int fontSize, engine::Color color, bool bold = true,
                      engine::Vector2 anchor = kAnchorCenter);
/// Centred type wrapped to the width of `size`.
engine::Text* AddParagraph(engine::GameObject* parent, const std::string& name,
                           const std::string& content, engine::Vector2 at, engine::Vector2 size,
                           int fontSize, engine::Color color);
/// The interface's dark stroke around light type; `width` in canvas units.
void Outline(engine::Text* text, float width = 3);

/// Faint rings floating in the sky of a full-screen `panel` (the main menu, the loading screen).
void AddSkyRings(engine::GameObject* panel);

/// A rounded button with a white label; `onClick` (may be empty) runs on every click.
engine::Button* AddButton(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                          engine::Vector2 size, engine::Color color, const std::string& label,
                          std::function<void()> onClick);
/// A round button showing `icon`, `side` canvas units across.
engine::Button* AddIconButton(engine::GameObject* parent, const std::string& name,
                              engine::Vector2 at, float side, engine::Color color,
                              art::IconKind icon, std::function<void()> onClick);

/// A watch-a-video button: a play icon before `label`; `onClick` runs on every click. Without an
/// ads manager (`MaxManager`) there are no rewarded videos, so it is greyed, tagged "Soon" and
/// takes no taps, reading as not there yet rather than broken.
engine::Button* AddVideoButton(engine::GameObject* parent, const std::string& name,
                               engine::Vector2 at, engine::Vector2 size, engine::Color color,
                               const std::string& label, std::function<void()> onClick);

}  // namespace game::scene
