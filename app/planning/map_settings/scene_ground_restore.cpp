#include "planning/map_settings/scene_ground_restore.h"

#include "map/pins/camera_height_state.h"

namespace orvane::planning {

// The user's setter already does exactly this; a plan's value is the user's.
void restoreSceneGroundElevation(std::optional<double> metres) { map::setSceneGroundElevation(metres); }

}  // namespace orvane::planning
