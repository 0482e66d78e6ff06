#pragma once

#include <functional>

#include "map/surface/home_map_camera_persistence.h"

namespace orvane::map {

// Restores the home map's saved state, once per run (later calls do
// nothing): the display switches and appearance, the base-map choice (then
// settled against what is available), the layer switches and the saved
// camera; then saves the camera, read through `readCamera`, whenever the
// map moves.
void restoreHomeMapPreferences(std::function<HomeMapCameraReading()> readCamera);

// Forgets the restore and stops the camera saving (tests).
void resetHomeMapPreferencesRestoreForTesting();

}  // namespace orvane::map
