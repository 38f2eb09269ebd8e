#pragma once

// In this header, in order: `ParticleRange`, the stop actions and the emission shapes;
// `ParticleSystem`: its module types (main, emission with its bursts, shape, and colour, size,
// rotation and speed limit over lifetime) and the live particle, the modules and sprite, playing
// and simulating, what it reports (playing, emitting, particles, bounds), the drawing and enable
// steps, and the running state a copy starts afresh.

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Sprite;

/// A value drawn evenly from min..max (both included) for each particle; one number sets both.
struct ParticleRange {
  float min = 0;
  float max = 0;
  constexpr ParticleRange() = default;
  constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant range
  constexpr ParticleRange(float min_, float max_) : min(min_), max(max_) {}
};

/// What a particle system does to its object once it has finished (see ParticleSystem).
enum class ParticleSystemStopAction { None, Disable, Destroy };

enum class ParticleSystemShapeType {
  Circle,  ///< from a disc of `radius` (its rim when radiusThickness is 0), moving outwards
  Cone,    ///< from a segment of width 2 * radius across `direction`, within +-angle of it
};

/// Sprites emitted, moved and faded over their lifetime: bursts of a ring popping, sparkles.
///
/// Simulation: in the component's Update, by Time::DeltaTime() (scaled game time: everything
/// stands still at time scale 0), or by explicit Simulate calls. Particles live in world space:
/// moving the object moves where new particles start, not the ones already out. Shape sizes,
/// start speeds and start sizes follow the object's lossy x scale at emission.
///
/// Playing: Play starts the emission clock at 0 (`playOnAwake`: at each enable); bursts fire as
/// the clock passes their time, the rate emits continuously; a looping system starts a new cycle
/// every `duration`, a non-looping one stops emitting at `duration`. Stop ends emission at once;
/// the live particles run out. The system has finished when it emits no more and its last
/// particle has died; then `stopAction` applies (once a Play). Disabling clears the particles.
///
/// Randomness: each system draws from its own generator, seeded from a fixed seed and its number
/// in the order systems were made since the render system was made (copies count as made), so a
/// game gives the same particles every run and the game's shared random numbers are not touched.
class ParticleSystem final : public Renderer {
 public:
  /// m/s^2, downwards, multiplied by gravityModifier.
  static constexpr float kGravity = 9.81f;

  struct MainModule {
    /// Seconds of one emission cycle.
    float duration = 1;
    bool loop = true;
    /// Seconds.
    ParticleRange startLifetime{1};
    /// World units a second.
    ParticleRange startSpeed{2};
    /// Width of the particle's sprite, world units.
    ParticleRange startSize{0.2f};
    /// Degrees, counter-clockwise.
    ParticleRange startRotation{0};
    Color startColor = Color::White();
    float gravityModifier = 0;
    /// Emission stops adding particles while this many are alive.
    int maxParticles = 1000;
    bool playOnAwake = true;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  };
  struct Burst {
    /// Seconds into the cycle, within the duration.
    float time = 0;
    int count = 10;
  };
  struct EmissionModule {
    bool enabled = true;
    /// Particles a second.
    float rateOverTime = 10;
    std::vector<Burst> bursts;
  };
  struct ShapeModule {
    /// Off: every particle starts at the position moving along `direction`.
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Circle;
    /// World units.
    float radius = 0;
    /// Circle: 1 fills the disc, 0 only its rim.
    float radiusThickness = 1;
    /// Cone: the half angle, degrees.
    float angle = 25;
    /// Cone axis in the object's space (turned by its rotation).
    Vector2 direction{0, 1};
  };
  /// Multiplies the start colour, start -> end over each particle's life.
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::White();
    Color end = Color::White().WithAlpha(0);
  };
  /// Multiplies the start size, start -> end over each particle's life.
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1;
    float end = 0;
  };
  struct RotationOverLifetimeModule {
    bool enabled = false;
    /// Degrees a second, drawn per particle.
    ParticleRange angularVelocity{0};
  };
  struct LimitVelocityOverLifetimeModule {
    bool enabled = false;
    /// The share of speed lost each second, as in v' = -drag * v.
    float drag = 0;
  };

  /// One live particle, world units.
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;      ///< start size
    float rotation = 0;  ///< degrees
    float angularVelocity = 0;
    Color color;  ///< start colour
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  RotationOverLifetimeModule rotationOverLifetime;
  LimitVelocityOverLifetimeModule limitVelocityOverLifetime;
  /// The particle picture, tinted; nullptr: SpriteLibrary::SoftDisc().
  std::shared_ptr<Sprite> sprite;

  /// Starts playing (nothing changes if it plays already).
  void Play();
  /// Stops emitting; live particles run out.
  void Stop();
  /// Removes every live particle.
  void Clear();
  /// Emits `count` particles now, playing or not (up to maxParticles alive).
  void Emit(int count);
  /// Advances the system by `seconds` of game time; 0 or less does nothing.
  void Simulate(float seconds);

  /// Played and neither stopped nor finished.
  bool isPlaying() const;
  /// Its clock still adds particles.
  bool isEmitting() const { return _live.emitting; }
  /// Emitting or holding live particles.
  bool IsAlive() const { return _live.emitting || !_live.particles.empty(); }
  int particleCount() const { return static_cast<int>(_live.particles.size()); }
  /// Seconds into the current emission cycle.
  float time() const { return _live.time; }
  const std::vector<Particle>& particles() const { return _live.particles; }
  /// Restarts the random stream from `seed`.
  void SetRandomSeed(std::uint64_t seed) { _live.random.Seed(seed); }
  /// Numbers the systems the current engine makes from now on from 0 again (the render system
  /// does it when made).
  static void ResetSeedCounter();

  /// The world box of the live particles; zero-size at the position when there are none.
  Bounds bounds() const override;
  void Update() override;

 protected:
  void Render(RenderContext& context) override;
  void OnRendererEnable() override;
  void OnRendererDisable() override;

 private:
  /// Running state: a copied system starts fresh, with a stream of its own.
  struct Live {
    Live();
    Live(const Live&) : Live() {}
    Live& operator=(const Live&) { return *this; }
    Random random;
    std::vector<Particle> particles;
    float time = 0;
    float rateCarry = 0;  ///< fraction of a particle owed by the rate
    bool played = false;  ///< Play ran and the system has not finished since
    bool stopped = false;
    bool emitting = false;
  };

  void EmitOver(float seconds);
  /// `age`: seconds the new particles have lived by the end of the current step.
  void Spawn(int count, float age);
  void Finish();

  Live _live;
};

}  // namespace engine
