#pragma once

#include <functional>

#include "map/surface/home_map_camera_persistence.h"

namespace orvane::map {

// Set true at the end of the first run's set-up of the base-map providers.
inline constexpr const char* kPrefHomeMapFirstRunSetupDone = "PREF_HOME_MAP_FIRST_RUN_SETUP_DONE";

// Restores the home map's saved settings, once per process (later calls do
// nothing): the display switches, the base-map provider switches (AMap's
// tiles unless set by the user, on the first run in China Tencent's and
// Baidu's, the Google mirror while no Google switch is set), the tile-host
// health, the engine (raster when none is stored) and raster style (the map
// type's Google style when none is stored), settled against what is
// available, the Google substitute, the layer switches and the saved camera;
// then saves the camera, read through `readCamera`, whenever the map moves.
// Removes the keys of the retired engine-failure ledger. A failing step ends
// the restore (logged); what was done stays, and it is not repeated.
void restoreHomeMapSettings(std::function<HomeMapCameraReading()> readCamera);

// Applies a stored Mapbox or Windy engine and a stored Mapbox style again
// when the effective one differs from what the map shows.
void reapplyHomeMapProviderChoice();

// Reads the server-marker, points-of-interest and live-layer switches again
// (the live feeds follow them), then the camera-cloud switch.
void restoreHomeMapLayerSwitches();

// The camera-cloud layer switch from its preferences (cameraCloudLayerEnabled).
void restoreCameraCloudSwitch();

// Forgets the restore and stops the camera saving (tests).
void resetHomeMapSettingsRestoreForTesting();

}  // namespace orvane::map
