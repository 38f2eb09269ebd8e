/*
 * Throws the object's child images out around straight up as paper that sways, spins, falls and
 * fades. `OnEnable` rebuilds the piece list and draws each piece's random motion, `Update` passes
 * the frame's time to `Move` for the pieces still active, and `Move` switches a piece off when its
 * life ends. The active flag of the children is thus what `IsPlaying` reads.
 */
#include "game/ui/confetti.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180;
/// Sideways sway of a falling piece, canvas units a second.
constexpr float kSway = 90;
/// The part of its life over which a piece fades out.
constexpr float kFadeShare = 0.25f;

}  // namespace

bool Confetti::IsPlaying() const {
  return std::any_of(_pieces.begin(), _pieces.end(),
                     [](const Piece& p) { return p.rect->gameObject()->activeSelf(); });
}

void Confetti::OnEnable() {
  // Rebuilt from empty, so that enabling again does not list a child twice.
  _pieces.clear();
  engine::GameObject* self = gameObject();
  for (int i = 0; i < self->childCount(); ++i) {
    engine::GameObject* child = self->GetChild(i);
    auto* rect = child->GetComponent<engine::RectTransform>();
    auto* image = child->GetComponent<engine::Image>();
    if (!rect || !image) continue;
    Piece piece;
    piece.rect = rect;
    piece.image = image;
    // 90 degrees points straight up: a `spreadDegrees` of 30 gives angles from 60 to 120, so at
    // most half the speed goes sideways.
    const float angle = (90 + _random.Range(-spreadDegrees, spreadDegrees)) * kDegreesToRadians;
    const float speed = _random.Range(minSpeed, maxSpeed);
    piece.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    piece.life = _random.Range(minLife, maxLife);
    piece.spin = _random.Range(-540.0f, 540.0f);
    piece.flutter = _random.Range(1.0f, 3.0f);
    piece.phase = _random.Range(0.0f, 6.2831853f);
    rect->SetAnchoredPosition({0, 0});
    image->color.a = 1;
    child->SetActive(true);
    _pieces.push_back(piece);
  }
}

void Confetti::Update() {
  // Unscaled, so the paper keeps falling while the time scale is 0.
  const float seconds = engine::Time::UnscaledDeltaTime();
  for (Piece& piece : _pieces) {
    if (piece.rect->gameObject()->activeSelf()) Move(piece, seconds);
  }
}

void Confetti::Move(Piece& piece, float seconds) {
  piece.age += seconds;
  if (piece.age >= piece.life) {
    piece.rect->gameObject()->SetActive(false);
    return;
  }
  piece.velocity.y -= gravity * seconds;
  // The floor of 0 stops a long frame from reversing the motion: a drag of 2 over 0.6 s would give
  // a factor of -0.2.
  piece.velocity = piece.velocity * std::max(0.0f, 1 - drag * seconds);
  // `flutter` counts full turns a second. Sway takes the sine and width the cosine of this angle,
  // so a piece drifts sideways fastest when it is edge-on.
  const float flip = piece.phase + piece.flutter * 6.2831853f * piece.age;
  const engine::Vector2 at = piece.rect->anchoredPosition();
  piece.rect->SetAnchoredPosition({at.x + (piece.velocity.x + std::sin(flip) * kSway) * seconds,
                                   at.y + piece.velocity.y * seconds});
  engine::Transform& t = piece.rect->transform();
  t.SetLocalEulerAngles({0, 0, t.localEulerAngles().z + piece.spin * seconds});
  // The paper turns over as it falls: its width swings through zero and back.
  const engine::Vector3 scale = t.localScale();
  t.SetLocalScale({std::cos(flip), scale.y, scale.z});
  // For a life of 4 s the fade takes the last 1 s: at age 3.5 the ratio is 0.5, and before age 3
  // it exceeds 1 and is clamped to opaque.
  const float left = (piece.life - piece.age) / (piece.life * kFadeShare);
  piece.image->color.a = std::clamp(left, 0.0f, 1.0f);
}

}  // namespace game
