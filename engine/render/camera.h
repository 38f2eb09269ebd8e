#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace engine {

/// An orthographic camera looking along +z with world y up. It shows 2 * orthographicSize world
/// units of height across the game's screen (RenderSystem::screenSize(), else the runtime's
/// screen), the width following the screen's aspect, centred on its object's position; its z
/// rotation turns the view. Screen points are pixels with the origin at the bottom-left, as input
/// gives them; a screen point's z is the distance from the camera along +z.
class Camera final : public Component {
 public:
  /// The tag that makes a camera the main one.
  static constexpr const char* kMainCameraTag = "MainCamera";

  /// Half the view's height, world units.
  float orthographicSize = 5;
  /// What the frame is cleared to.
  Color backgroundColor = Color::Rgba8(30, 34, 46);

  Camera();
  Camera(const Camera& other);
  ~Camera() override;

  /// The first (in the order made) active and enabled camera whose object is tagged
  /// "MainCamera"; else the first active and enabled camera; else nullptr.
  static Camera* main();

  /// Screen width over height.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  /// Screen pixels per world unit.
  float pixelsPerUnit() const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Viewport points run 0..1 across the screen from the bottom-left; z as for screen points.
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Axes {
    Vector3 position;
    Vector2 right, up;  ///< unit world directions of screen x and y
  };
  Axes ViewAxes() const;
  void Leave();

  std::uint64_t _creationOrder;
  std::vector<Camera*>* _list = nullptr;  ///< the enabled list of its engine, while in it
};

}  // namespace engine
