#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "tests/support/engine_test.h"
#include "tests/support/recording_backend.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace render_test {

using test::RecordingBackend;

/// A sprite of a plain `width` x `height` bitmap, 100 pixels a unit: the width tells it apart.
inline std::shared_ptr<engine::Sprite> PlainSprite(int width, int height = 10,
                                                   engine::Vector2 pivot = {0.5f, 0.5f}) {
  auto bitmap = std::make_shared<engine::Bitmap>(
      engine::Bitmap::Create(width, height, engine::Pixel{255, 255, 255, 255}));
  return engine::Sprite::Create(bitmap, 100, pivot);
}

/// A headless engine drawing into a RecordingBackend through a render system, with a main
/// camera at the origin showing 10 units of height (96 pixels a unit on the 540 x 960 screen).
class RenderTest : public test::EngineTest {
 protected:
  RenderTest() {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0, 0, -10});
    camera = object->AddComponent<engine::Camera>();
  }

  RecordingBackend backend;
  engine::RenderSystem render{driver.runtime(), &backend};
  engine::Camera* camera = nullptr;
};

}  // namespace render_test
