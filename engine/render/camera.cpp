/*
 * Keeps a list of enabled cameras for each engine context, picks the main one from it, and
 * converts points between screen, viewport and world. Cameras join the list in OnEnable and drop
 * out through Leave. The conversions share ScreenSize, pixelsPerUnit and ViewAxes, so each pair
 * stays inverse only if both directions change together.
 */
#include "engine/render/camera.h"

#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

/// An engine's enabled cameras, and how many it has made.
struct Cameras {
  // Not owned, and in the order of enabling, so main() compares _creationOrder instead of taking
  // the front.
  std::vector<Camera*> enabled;
  std::uint64_t made = 0;
};

Cameras& State() { return EngineContext::Current().Get<Cameras>(); }

Vector2 ScreenSize() {
  if (RenderSystem* system = EngineContext::Current().render()) return system->screenSize();
  const Runtime* runtime = EngineContext::Current().runtime();
  return runtime ? runtime->screenSize() : Vector2{};
}

}  // namespace

Camera::Camera() : _creationOrder(++State().made) {}

// The copy takes its own creation number and leaves _list null: it is not listed until its own
// OnEnable.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographicSize(other.orthographicSize),
      backgroundColor(other.backgroundColor),
      _creationOrder(++State().made) {}

Camera::~Camera() { Leave(); }

void Camera::OnEnable() {
  if (_list) return;
  // Remembered so that Leave erases from the list this camera joined, whichever context is current
  // by then.
  _list = &State().enabled;
  _list->push_back(this);
}

void Camera::OnDisable() { Leave(); }

// Runs from both OnDisable and the destructor; the null check makes the second call do nothing.
void Camera::Leave() {
  if (!_list) return;
  std::erase(*_list, this);
  _list = nullptr;
}

// One pass tracks both candidates: with untagged camera 4 and tagged cameras 7 and 9, the result
// is 7; without the tags it is 4.
Camera* Camera::main() {
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  for (Camera* c : State().enabled) {
    if (!c->isActiveAndEnabled() || c->gameObject()->destroyPending()) continue;
    if (!first || c->_creationOrder < first->_creationOrder) first = c;
    if (c->CompareTag(kMainCameraTag) && (!tagged || c->_creationOrder < tagged->_creationOrder)) {
      tagged = c;
    }
  }
  return tagged ? tagged : first;
}

float Camera::aspect() const {
  const Vector2 s = ScreenSize();
  return s.y > 0 ? s.x / s.y : 1.0f;
}

int Camera::pixelWidth() const { return static_cast<int>(ScreenSize().x); }
int Camera::pixelHeight() const { return static_cast<int>(ScreenSize().y); }

float Camera::pixelsPerUnit() const {
  // A height of 1080 with size 5 gives 108. The floor keeps the divisor positive for a zero or
  // negative size.
  return ScreenSize().y / (2.0f * std::max(orthographicSize, 1e-6f));
}

Camera::Axes Camera::ViewAxes() const {
  const Transform& t = transform();
  Vector2 right = (t.rotation() * Vector3{1, 0, 0}).xy().Normalized();
  // Reached when the object's x axis points along world z and leaves nothing in the plane.
  if (right.SqrMagnitude() == 0) right = {1, 0};
  return {t.position(), right, {-right.y, right.x}};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector2 size = ScreenSize();
  const float ppu = pixelsPerUnit();
  const Axes a = ViewAxes();
  // Offset from the screen centre in world units: on 1920x1080 at 108 pixels a unit, x = 1068
  // gives vx = 1.
  const float vx = (screen.x - size.x * 0.5f) / ppu, vy = (screen.y - size.y * 0.5f) / ppu;
  const Vector2 world = a.position.xy() + a.right * vx + a.up * vy;
  return {world.x, world.y, a.position.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector2 size = ScreenSize();
  const float ppu = pixelsPerUnit();
  const Axes a = ViewAxes();
  const Vector2 d = world.xy() - a.position.xy();
  return {size.x * 0.5f + Vector2::Dot(d, a.right) * ppu,
          size.y * 0.5f + Vector2::Dot(d, a.up) * ppu, world.z - a.position.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const Vector2 size = ScreenSize();
  return {screen.x / size.x, screen.y / size.y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const Vector2 size = ScreenSize();
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

}  // namespace engine
