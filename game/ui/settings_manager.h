#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace engine {
class RectTransform;
}

namespace game {

/// The sound and vibration switches, shown twice (main-menu and gameplay settings popups) and
/// kept in step with the saved "Sound" and "Vibration" (1 on, 0 off). One live instance.
class SettingsManager final : public engine::Component {
 public:
  static inline SettingsManager* instance = nullptr;

  /// Anchored x of a switch knob when on and off.
  static constexpr float _toggleOnPosition = -90;
  static constexpr float _toggleOffPosition = 90;

  engine::RectTransform* _mainMenuSoundToggle = nullptr;
  engine::RectTransform* _mainMenuVibrationToggle = nullptr;
  engine::RectTransform* _gameSoundToggle = nullptr;
  engine::RectTransform* _gameVibrationToggle = nullptr;
  engine::Text* _mainMenuSoundOnText = nullptr;
  engine::Text* _mainMenuSoundOffText = nullptr;
  engine::Text* _mainMenuVibrationOnText = nullptr;
  engine::Text* _mainMenuVibrationOffText = nullptr;
  engine::Text* _gameSoundOnText = nullptr;
  engine::Text* _gameSoundOffText = nullptr;
  engine::Text* _gameVibrationOnText = nullptr;
  engine::Text* _gameVibrationOffText = nullptr;
  /// The selected label's stroke, and the plain one of the other label.
  engine::TextOutline _fontWithOutline{4, engine::Color{0.2f, 0.13f, 0.35f, 1}};
  engine::TextOutline _fontWithoutOutline;
  engine::Color _offColor{0.62f, 0.6f, 0.7f, 1};

  /// Writes 1 for a switch never saved, then shows both switches from the store.
  void UpdateTexts();
  /// Saves the sound switch, redraws both copies, and pauses or resumes all audio.
  void SetSoundButton(bool enable);
  void SetVibrationButton(bool enable);
  void OnClickSoundButton();
  void OnClickVibrationsButton();

  void Awake() override;
  void OnDestroy() override;

 private:
  /// One copy of one switch.
  struct Switch {
    engine::RectTransform* knob;
    engine::Text* onText;
    engine::Text* offText;
  };
  void ShowSwitch(bool on, const Switch& view) const;
};

}  // namespace game
