#pragma once

#include "game/core/daily_wheels.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BasePowerUpController;
class NavBarButton;
class SpinController;
class SpinLuck;

namespace scene {

/// The cycle of daily wheels as the game holds it: each slice a spin reward carrying its
/// picture.
std::vector<std::shared_ptr<const SpinLuck>> DailyCycle(const std::vector<DailyWheel>& wheels);

/// The daily spin screen, as the navigation bar's daily-spin page under `pages`: over a dimmed
/// backdrop the title and today's wheel's name, the wheel (a still rim, the turning face with
/// its slices and its studs, the hub and the pointer), the day's spin markers, the spin, spin
/// again, skip buttons and the time to the next day, the player's `boosters` (where won
/// boosters fly) and the reward panel with its collect and collect-twice buttons. Its
/// controller goes on an object of its own under `canvas`, which stays active; the slice and
/// marker templates go under `templates`. `WireDailySpin` finishes it once the top bar and the
/// navigation bar are made.
SpinController* BuildDailySpin(engine::GameObject* canvas, engine::GameObject* pages,
                               engine::GameObject* templates,
                               const std::vector<BasePowerUpController*>& boosters);
/// Points the spin screen at the navigation bar's daily-spin button, which gets the badge of
/// the spins left, and at the coin counter's coin, where won coins fly.
void WireDailySpin(SpinController& spin, NavBarButton& button, engine::Transform& coinCounter);

}  // namespace scene
}  // namespace game
