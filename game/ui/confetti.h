#pragma once

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

/// A burst of paper confetti in the interface. Each time its element becomes active, every child
/// with an Image is a piece: shot from the element's centre upwards within `spreadDegrees` of
/// straight up, it slows, falls, flutters, spins and fades over its life, then hides. Canvas
/// units and real time, so it plays while the game is paused. The pieces keep their authored
/// colours and draw from a random stream of their own (the game's shared random numbers are not
/// touched). Pieces should let taps through.
class Confetti final : public engine::Component {
 public:
  /// Launch speed, canvas units a second.
  float minSpeed = 900;
  float maxSpeed = 1700;
  /// Half-angle of the launch cone around straight up, degrees.
  float spreadDegrees = 60;
  /// Downward pull, canvas units a second squared, and air drag, per second.
  float gravity = 1600;
  float drag = 1.8f;
  /// Seconds a piece shows; it fades out over the last quarter.
  float minLife = 1.8f;
  float maxLife = 2.8f;

  /// Some piece still shows.
  bool IsPlaying() const;

  void OnEnable() override;
  void Update() override;

 private:
  struct Piece {
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    engine::Vector2 velocity;
    float age = 0;
    float life = 1;
    float spin = 0;     ///< degrees a second
    float flutter = 0;  ///< turns a second of the paper's flip
    float phase = 0;    ///< radians, where the flip starts
  };

  void Move(Piece& piece, float seconds);

  std::vector<Piece> _pieces;
  engine::Random _random;
};

}  // namespace game
