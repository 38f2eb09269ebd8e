#pragma once

namespace game {

class PlaneUIController;

namespace scene {

/// The plane booster's launch row in the world: ten launch points spread along the bottom of the
/// screen, under the container, each with a puff of smoke that shows as its plane takes off;
/// wired into `planes`.
void BuildPlaneLaunch(PlaneUIController& planes);

}  // namespace scene
}  // namespace game
