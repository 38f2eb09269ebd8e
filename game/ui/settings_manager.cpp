/*
 * Keeps two saved switches, sound and vibration, in step with the two on-screen copies of each.
 * Awake publishes the instance and runs UpdateTexts, which fills in absent keys and then passes
 * each stored value through its setter. A click reads the stored value and hands the opposite to
 * the same setter, so the store, not the knob position, decides the state. Each setter writes the
 * store first and then draws both copies from the same bool.
 */
#include "game/ui/settings_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/core/saved_value.h"

namespace game {
namespace {

constexpr const char* kSoundKey = "Sound";
constexpr const char* kVibrationKey = "Vibration";

}  // namespace

void SettingsManager::Awake() {
  instance = this;
  UpdateTexts();
}

void SettingsManager::OnDestroy() {
  // An instance destroyed after a newer one has woken leaves the newer one's pointer in place.
  if (instance == this) instance = nullptr;
}

void SettingsManager::UpdateTexts() {
  // Must come before the reads below: an absent key reads as off, so a fresh install would start
  // with both switches off.
  if (!engine::PlayerPrefs::HasKey(kVibrationKey)) engine::PlayerPrefs::SetInt(kVibrationKey, 1);
  if (!engine::PlayerPrefs::HasKey(kSoundKey)) engine::PlayerPrefs::SetInt(kSoundKey, 1);
  // The setters write back the value just read, but they also draw the switches and, for sound,
  // apply the listener's pause state at start-up.
  SetVibrationButton(SavedSwitch(kVibrationKey));
  SetSoundButton(SavedSwitch(kSoundKey));
}

void SettingsManager::SetSoundButton(bool enable) {
  engine::PlayerPrefs::SetInt(kSoundKey, enable ? 1 : 0);
  ShowSwitch(enable,
             {_mainMenuSoundToggle.get(), _mainMenuSoundOnText.get(), _mainMenuSoundOffText.get()});
  ShowSwitch(enable, {_gameSoundToggle.get(), _gameSoundOnText.get(), _gameSoundOffText.get()});
  engine::AudioListener::SetPause(!enable);
}

void SettingsManager::SetVibrationButton(bool enable) {
  engine::PlayerPrefs::SetInt(kVibrationKey, enable ? 1 : 0);
  ShowSwitch(enable, {_mainMenuVibrationToggle.get(), _mainMenuVibrationOnText.get(),
                      _mainMenuVibrationOffText.get()});
  ShowSwitch(enable,
             {_gameVibrationToggle.get(), _gameVibrationOnText.get(), _gameVibrationOffText.get()});
}

void SettingsManager::ShowSwitch(bool on, const Switch& view) const {
  if (view.knob) {
    view.knob->anchoredPosition3D.x = on ? _toggleOnPosition : _toggleOffPosition;
  }
  // The two labels swap roles: with `on` false, offText gets the stroke and white, and onText the
  // plain stroke and _offColor.
  engine::Text* selected = on ? view.onText : view.offText;
  engine::Text* other = on ? view.offText : view.onText;
  if (selected) {
    selected->outline = _fontWithOutline;
    selected->color = engine::Color::White();
  }
  if (other) {
    other->outline = _fontWithoutOutline;
    other->color = _offColor;
  }
}

void SettingsManager::OnClickSoundButton() { SetSoundButton(!SavedSwitch(kSoundKey)); }

void SettingsManager::OnClickVibrationsButton() { SetVibrationButton(!SavedSwitch(kVibrationKey)); }

}  // namespace game
