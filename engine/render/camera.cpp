#include "engine/render/camera.h"

#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::uint64_t gNextCreationOrder = 1;

std::vector<Camera*>& List() {
  static std::vector<Camera*> list;
  return list;
}

Vector2 ScreenSize() {
  if (RenderSystem* system = RenderSystem::Current()) return system->screenSize();
  const Runtime* runtime = Runtime::Current();
  return runtime ? runtime->screenSize() : Vector2{};
}

// A camera of another runtime (tests may keep two) is not this runtime's main camera.
bool InCurrentRuntime(const Camera* camera) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return true;
  Scene* scene = camera->gameObject()->scene();
  return scene == runtime->activeScene() || scene == runtime->persistentScene();
}

}  // namespace

Camera::Camera() : _creationOrder(gNextCreationOrder++) {}

Camera::Camera(const Camera& other)
    : Component(other),
      orthographicSize(other.orthographicSize),
      backgroundColor(other.backgroundColor),
      _creationOrder(gNextCreationOrder++) {}

Camera::~Camera() { Leave(); }

void Camera::OnEnable() {
  if (_listed) return;
  _listed = true;
  List().push_back(this);
}

void Camera::OnDisable() { Leave(); }

void Camera::Leave() {
  if (!_listed) return;
  _listed = false;
  std::erase(List(), this);
}

Camera* Camera::main() {
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  for (Camera* c : List()) {
    if (!c->isActiveAndEnabled() || c->gameObject()->destroyPending() || !InCurrentRuntime(c)) {
      continue;
    }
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
  return ScreenSize().y / (2.0f * std::max(orthographicSize, 1e-6f));
}

Camera::Axes Camera::ViewAxes() const {
  const Transform& t = transform();
  Vector2 right = (t.rotation() * Vector3{1, 0, 0}).xy().Normalized();
  if (right.SqrMagnitude() == 0) right = {1, 0};
  return {t.position(), right, {-right.y, right.x}};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector2 size = ScreenSize();
  const float ppu = pixelsPerUnit();
  const Axes a = ViewAxes();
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
