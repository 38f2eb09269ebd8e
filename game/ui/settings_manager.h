#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/wire.h"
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

  engine::Required<engine::RectTransform> _mainMenuSoundToggle{this, "_mainMenuSoundToggle"};
  engine::Required<engine::RectTransform> _mainMenuVibrationToggle{this,
                                                                   "_mainMenuVibrationToggle"};
  engine::Required<engine::RectTransform> _gameSoundToggle{this, "_gameSoundToggle"};
  engine::Required<engine::RectTransform> _gameVibrationToggle{this, "_gameVibrationToggle"};
  engine::Required<engine::Text> _mainMenuSoundOnText{this, "_mainMenuSoundOnText"};
  engine::Required<engine::Text> _mainMenuSoundOffText{this, "_mainMenuSoundOffText"};
  engine::Required<engine::Text> _mainMenuVibrationOnText{this, "_mainMenuVibrationOnText"};
  engine::Required<engine::Text> _mainMenuVibrationOffText{this, "_mainMenuVibrationOffText"};
  engine::Required<engine::Text> _gameSoundOnText{this, "_gameSoundOnText"};
  engine::Required<engine::Text> _gameSoundOffText{this, "_gameSoundOffText"};
  engine::Required<engine::Text> _gameVibrationOnText{this, "_gameVibrationOnText"};
  engine::Required<engine::Text> _gameVibrationOffText{this, "_gameVibrationOffText"};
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
