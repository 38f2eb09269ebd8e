#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

/// The game's sound feedback on `audioSource`: the drop (with a short haptic tick), every
/// button's tap, goal pictures landing and goals completing, the red line's countdown, a win, a
/// fail and boosters given. Each sound plays only while the saved "Sound" reads 1; a missing clip
/// stays silent.
class SoundManager final : public engine::Component {
 public:
  static inline SoundManager* instance = nullptr;

  engine::Required<engine::AudioSource> audioSource{this, "audioSource"};
  std::shared_ptr<engine::AudioClip> dropSound;
  const engine::AudioClip* tapSound = nullptr;
  const engine::AudioClip* goalArriveSound = nullptr;
  const engine::AudioClip* goalCompleteSound = nullptr;
  const engine::AudioClip* countdownTickSound = nullptr;
  const engine::AudioClip* winSound = nullptr;
  const engine::AudioClip* failSound = nullptr;
  const engine::AudioClip* boosterRewardSound = nullptr;

  /// The drop feedback, called when a piece is released: `dropSound` once on `audioSource` when
  /// the saved "Sound" reads 1, and a haptic selection tick when "Vibration" reads 1 (absent
  /// keys read 0: the settings write the defaults).
  void PlaySound();
  /// Played for every click of any interface button, while the component is enabled.
  void PlayTap();
  /// A goal picture has landed on its icon.
  void PlayGoalArrive();
  /// A landing has completed a goal.
  void PlayGoalComplete();
  /// The red line's countdown shows a new second.
  void PlayCountdownTick();
  /// The win panel shows.
  void PlayWin();
  /// A fail offer or the level-failed result opens.
  void PlayFail();
  /// Given boosters fly to their button.
  void PlayBoosterReward();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Play(const engine::AudioClip* clip) const;

  engine::Subscription _clicks;  ///< to the interface's button clicks, while enabled
};

}  // namespace game
