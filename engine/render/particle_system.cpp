/*
 * Runs sprite particles from birth to drawing, with all running state held in _live. Simulate,
 * driven by Update or called directly, ages and removes particles, moves the survivors, then has
 * EmitOver walk the emission clock and call Spawn for whatever fell due. Play and Stop only set
 * flags and the clock; the check at the end of Simulate notices when nothing is left and calls
 * Finish. Render and bounds read the particle list without changing it.
 */
#include "engine/render/particle_system.h"

#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime/engine_context.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::uint64_t kFixedSeed = 0x52696E6746616C6Cull;
constexpr float kShortestCycle = 0.01f;  // seconds; a looping system never spins on a zero cycle
constexpr float kClockSlack = 1e-5f;     // seconds; sums of frame times miss round values by this

/// How many particle systems an engine has numbered for their random streams.
struct SeedCounter {
  std::uint64_t made = 0;
};

// A reference into the current engine's context, so the increment in Live's constructor persists
// and each engine counts on its own.
std::uint64_t& Made() { return EngineContext::Current().Get<SeedCounter>().made; }

Vector2 Turn(Vector2 v, float degrees) {
  const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Draw(Random& random, const ParticleRange& range) {
  return random.Range(std::min(range.min, range.max), std::max(range.min, range.max));
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// Post-increment makes the first system's number 0, so it gets kFixedSeed itself; later numbers
// are spread by the multiplier before the xor. Live's copy constructor comes through here too and
// takes a number.
ParticleSystem::Live::Live() : random(kFixedSeed ^ (Made()++ * 0x9E3779B97F4A7C15ull)) {}

void ParticleSystem::ResetSeedCounter() { Made() = 0; }

void ParticleSystem::Play() {
  // A stopped system whose particles are still fading does not count as playing, so it restarts
  // here and keeps those particles. The random stream runs on, so a second play differs from the
  // first.
  if (isPlaying()) return;
  _live.time = 0;
  _live.rateCarry = 0;
  _live.played = true;
  _live.stopped = false;
  _live.emitting = true;
}

void ParticleSystem::Stop() {
  _live.stopped = true;
  _live.emitting = false;
}

void ParticleSystem::Clear() { _live.particles.clear(); }

void ParticleSystem::Emit(int count) { Spawn(count, 0); }

bool ParticleSystem::isPlaying() const { return _live.played && !_live.stopped && IsAlive(); }

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0)) return;
  std::vector<Particle>& particles = _live.particles;
  std::erase_if(particles, [seconds](Particle& p) {
    p.age += seconds;
    return p.age >= p.lifetime;
  });
  const float fall = kGravity * main.gravityModifier * seconds;
  // Exponential decay gives the same slowing however time is cut up: with drag 1, two steps of 0.5
  // s keep 0.607 * 0.607 = 0.368, as one step of 1 s does.
  const float keep = limitVelocityOverLifetime.enabled
                         ? std::exp(-std::max(limitVelocityOverLifetime.drag, 0.0f) * seconds)
                         : 1.0f;
  for (Particle& p : particles) {
    p.velocity.y -= fall;
    p.velocity = p.velocity * keep;
    p.position += p.velocity * seconds;
    p.rotation += p.angularVelocity * seconds;
  }
  // Emission comes after ageing and moving because Spawn already advances new particles to the end
  // of the step; the other way round they would move twice.
  if (_live.emitting) EmitOver(seconds);
  // Particles from Emit alone never lead to Finish, since played is set only by Play. This stays
  // last because the stop action may disable or destroy the object.
  if (_live.played && !_live.emitting && particles.empty()) Finish();
}

// Particles due part-way through the step start that much older, so a burst looks the same
// whatever the frame rate.
void ParticleSystem::EmitOver(float seconds) {
  const float duration = std::max(main.duration, kShortestCycle);
  float left = seconds;
  while (left > kClockSlack && _live.emitting) {
    const float from = _live.time;
    // Cuts the step at the cycle's end. With duration 1, clock 0.9 and a step of 0.3, the first
    // span is 0.1 with 0.2 left over, and a looping system then runs 0.2 from clock 0.
    const float span = std::min(left, duration - from);
    const float to = from + span;
    const float spanEndAge = left - span;  // of a particle born at the end of this span
    if (emission.enabled) {
      for (const Burst& burst : emission.bursts) {
        const float at = std::clamp(burst.time, 0.0f, duration);
        // The span includes its start but not its end, so a burst on the border of two spans fires
        // once. A burst at the full duration has no later span in its cycle, so the closing span
        // takes it.
        if (at >= from && (at < to || (to >= duration - kClockSlack && at >= duration))) {
          Spawn(burst.count, spanEndAge + (to - at));
        }
      }
      _live.rateCarry += std::max(emission.rateOverTime, 0.0f) * span;
      // Whole particles are emitted and the fraction waits: rate 10 over 0.25 s gives 2.5, so 2
      // are due and 0.5 is carried. Their ages at the span's end are 0.125 and 0 s. Particles
      // refused for lack of room are not owed later.
      const int due = static_cast<int>(_live.rateCarry);
      _live.rateCarry -= static_cast<float>(due);
      for (int k = 0; k < due; ++k) Spawn(1, spanEndAge + span * (due - 1 - k) / due);
    }
    _live.time = to;
    left -= span;
    if (_live.time >= duration - kClockSlack) {
      if (main.loop) {
        _live.time = 0;
      } else {
        _live.time = duration;
        _live.emitting = false;
      }
    }
  }
}

void ParticleSystem::Spawn(int count, float age) {
  const int room = std::max(main.maxParticles, 0) - particleCount();
  // Room is negative when maxParticles was lowered below the live count; the check below covers
  // that too.
  count = std::min(count, room);
  if (count <= 0) return;
  const Transform& t = transform();
  const Vector2 centre = t.position().xy();
  const float scale = std::fabs(t.lossyScale().x);
  Vector2 axis = (t.rotation() * Vector3(shape.direction.Normalized())).xy().Normalized();
  // A direction with no length left in the xy plane would give particles no heading, so up stands
  // in.
  if (axis.SqrMagnitude() == 0) axis = {0, 1};
  // One stream feeds all the draws below, so adding, removing or reordering one can change later
  // particles for the same seed.
  Random& random = _live.random;
  for (int i = 0; i < count; ++i) {
    Particle p;
    Vector2 direction = axis;
    p.position = centre;
    if (shape.enabled && shape.shapeType == ParticleSystemShapeType::Circle) {
      direction = Turn({1, 0}, random.Range(0.0f, 360.0f));
      // Even over the ring's area: the square of the distance is uniform.
      const float inner = 1 - std::clamp(shape.radiusThickness, 0.0f, 1.0f);
      // With thickness 0.5 the inner edge is 0.5, and a draw of 0.5 gives sqrt(0.625), about 0.79
      // of the radius; a plain even draw would crowd the centre.
      const float r = std::sqrt(mathf::Lerp(inner * inner, 1.0f, random.Value()));
      p.position += direction * (r * shape.radius * scale);
    } else if (shape.enabled) {
      direction = Turn(axis, random.Range(-shape.angle, shape.angle));
      // The offset runs across the axis and is drawn apart from the angle, so a particle's place
      // on the segment does not decide its heading.
      p.position += Vector2{-axis.y, axis.x} * (random.Range(-1.0f, 1.0f) * shape.radius * scale);
    }
    p.velocity = direction * (Draw(random, main.startSpeed) * scale);
    // The floor keeps the divisor in Render's age / lifetime above zero.
    p.lifetime = std::max(Draw(random, main.startLifetime), 1e-3f);
    p.size = Draw(random, main.startSize) * scale;
    p.rotation = Draw(random, main.startRotation);
    p.angularVelocity =
        rotationOverLifetime.enabled ? Draw(random, rotationOverLifetime.angularVelocity) : 0;
    p.color = main.startColor;
    if (age > 0) {
      if (age >= p.lifetime) continue;  // born and gone within the step
      p.age = age;
      // Velocity changes before position, the same order as in Simulate.
      p.velocity.y -= kGravity * main.gravityModifier * age;
      p.position += p.velocity * age;
      p.rotation += p.angularVelocity * age;
    }
    _live.particles.push_back(p);
  }
}

void ParticleSystem::Finish() {
  // Cleared before the action runs, so that one Play leads to one Finish and a later Play can
  // start over.
  _live.played = false;
  _live.stopped = false;
  switch (main.stopAction) {
    case ParticleSystemStopAction::None:
      break;
    case ParticleSystemStopAction::Disable:
      gameObject()->SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      GameObject::Destroy(gameObject());
      break;
  }
}

Bounds ParticleSystem::bounds() const {
  const Vector3 origin = transform().position();
  if (_live.particles.empty()) return Bounds(origin, {});
  Vector2 lo = _live.particles[0].position, hi = lo;
  float widest = 0;
  for (const Particle& p : _live.particles) {
    lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
    hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    widest = std::max(widest, p.size);
  }
  if (sizeOverLifetime.enabled) {
    // The 1 keeps the box from shrinking below the start sizes when both factors are smaller.
    widest *= std::max({std::fabs(sizeOverLifetime.start), std::fabs(sizeOverLifetime.end), 1.0f});
  }
  // A turned square sprite reaches out to half its diagonal.
  const float reach = widest * 0.75f;
  return Bounds::FromMinMax({lo.x - reach, lo.y - reach, origin.z},
                            {hi.x + reach, hi.y + reach, origin.z});
}

void ParticleSystem::Render(RenderContext& context) {
  if (_live.particles.empty()) return;
  const std::shared_ptr<Sprite> picture = sprite ? sprite : SpriteLibrary::SoftDisc();
  const float spriteWidth = picture->size().x;
  if (spriteWidth <= 0) return;
  for (const Particle& p : _live.particles) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float size = p.size;
    if (sizeOverLifetime.enabled)
      size *= mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, t);
    Color color = p.color;
    if (colorOverLifetime.enabled) {
      color = Multiply(color, Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t));
    }
    if (size <= 0 || color.a <= 0) continue;
    // Scales the picture so its width equals size and its proportions stay: width 2 and size 0.5
    // give 0.25. The y axis below is x turned a quarter, which keeps the sprite unskewed.
    const float k = size / spriteWidth;
    const Vector2 x = Turn({k, 0}, p.rotation);
    context.AddSprite(*picture, WorldFrame{p.position, x, {-x.y, x.x}}, color);
  }
}

void ParticleSystem::OnRendererEnable() {
  if (main.playOnAwake) Play();
}

// Disabling skips Finish, so no stop action applies. The clock and rate carry are left for Play to
// reset.
void ParticleSystem::OnRendererDisable() {
  _live.particles.clear();
  _live.played = false;
  _live.stopped = false;
  _live.emitting = false;
}

}  // namespace engine
