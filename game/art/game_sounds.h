#pragma once

namespace engine {
class AudioClip;
}

namespace game {

/// The game's own sounds, made by code on the engine's synthesis kit; the play-loop and interface
/// sounds are soft sines in the key of C, so that they sit together and under the music. Each is
/// mono, peaks below full scale and is the same on every run; the one-shots rise from and fall to
/// silence. Each clip is made on its first call and kept for the program's life. Main thread only.
class GameSounds {
 public:
  GameSounds() = delete;

  /// A piece let go: soft low thud under a short whoosh. "drop"
  static const engine::AudioClip& Drop();
  /// Rings bursting: a bright pop with a short rising sparkle. "burst"
  static const engine::AudioClip& Burst();
  /// A coin or reward: two-tone chime, the second tone higher and ringing. "coin"
  static const engine::AudioClip& Coin();
  /// The bomb booster: a noise burst over a low boom, decaying. "bomb"
  static const engine::AudioClip& Bomb();
  /// The hammer booster and broken rock or wood: a hard wooden knock. "hammer"
  static const engine::AudioClip& Hammer();
  /// A plane of the plane booster taking off: an airy whoosh rising in pitch over a fluttering
  /// propeller buzz; short and soft, since a wave launches ten of them a tenth of a second
  /// apart. "plane_launch"
  static const engine::AudioClip& PlaneLaunch();
  /// A booster given to the player, flying to its button: a rising whoosh that lands on a bright
  /// two-note chime (G C). "booster_reward"
  static const engine::AudioClip& BoosterReward();
  /// A button: a short soft click. "tap"
  static const engine::AudioClip& Tap();
  /// A burst part's picture reaching its goal icon: a short rising plip. "goal"
  static const engine::AudioClip& GoalArrive();
  /// A goal counted down to zero: a quick bright arpeggio (C E G). "goal_complete"
  static const engine::AudioClip& GoalComplete();
  /// One second of the red line's countdown: a soft woody tock. "countdown_tick"
  static const engine::AudioClip& CountdownTick();
  /// The win panel: a rising arpeggio into a ringing chord with a sparkle. "win"
  static const engine::AudioClip& Win();
  /// A failed level or its continue offer: three soft falling notes. "fail"
  static const engine::AudioClip& Fail();
  /// The music: a gentle 20-second loop (eight bars at 96 beats a minute of pads, a plucked
  /// melody and a soft bass) whose end leads into its start without a seam. "music"
  static const engine::AudioClip& Music();
};

}  // namespace game
