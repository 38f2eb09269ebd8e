#pragma once

namespace engine {
class GameObject;
}

namespace game {

class MusicPlayer;
class SoundManager;

namespace scene {

/// The game's sound feedback on `managers`: a SoundManager playing on a source of its own,
/// with the game's clips.
SoundManager* AddSoundManager(engine::GameObject* managers);

/// The music: one looping tune under the Sound switch, on an object of its own that lives across
/// scene loads. Made by the first call only; a reload finds it playing on. Returns the live one.
MusicPlayer* AddMusic();

}  // namespace scene
}  // namespace game
