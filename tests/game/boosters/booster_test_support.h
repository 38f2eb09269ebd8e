#pragma once

// A booster button with every part the looks reach, for the booster components' stands.

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boosters/base_power_up_controller.h"
#include "game/core/booster_settings.h"

#include <functional>

namespace game::boosters_test {

/// A `T` on a new object under `parent`, placed by a rect transform.
template <class T>
T* Part(engine::GameObject* parent, const char* name) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->AddComponent<engine::RectTransform>();
  return object->AddComponent<T>();
}

/// A booster `T` woken with `settings` on a canvas of its own, its frame (the button, 100 canvas
/// units square at `at` from the screen's centre) holding the other parts, the press bound to
/// `OnClick`. `author` sets further fields before it wakes.
template <class T>
T* MakeBooster(const BoosterSettings& settings, engine::Vector2 at = {},
               const std::function<void(T&)>& author = {}) {
  engine::GameObject* root = engine::GameObject::Create("Booster");
  root->AddComponent<engine::RectTransform>();
  root->SetActive(false);
  T* b = root->AddComponent<T>();
  b->Configure(settings);
  b->_canvas = root->AddComponent<engine::Canvas>();
  b->frame = Part<engine::Image>(root, "Frame");
  b->frame->template GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
  engine::GameObject* face = b->frame->gameObject();
  b->button = face->AddComponent<engine::Button>();
  b->button->onClick.Add([b] { b->OnClick(); });
  b->item = Part<engine::Image>(face, "Icon");
  b->lockedObject = engine::GameObject::Create("Padlock", face);
  b->text = Part<engine::Text>(face, "Label");
  b->lock_text = Part<engine::Text>(face, "Lock Label");
  b->plusButton = Part<engine::Button>(face, "Plus");
  b->imageTextBG = Part<engine::Image>(face, "Badge");
  b->boosterCountText = Part<engine::Text>(b->imageTextBG->gameObject(), "Count");
  b->_focusButtonArea = engine::GameObject::Create("Highlight", root);
  b->_focusArea = engine::GameObject::Create("Dimmer");
  if (author) author(*b);
  root->SetActive(true);
  return b;
}

}  // namespace game::boosters_test
