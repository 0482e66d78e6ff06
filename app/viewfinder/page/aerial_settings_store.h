#pragma once

#include <string>
#include <vector>

#include "platform/core/value_notifier.h"
#include "viewfinder/page/core/aerial_shot_settings.h"

namespace orvane::platform {
class Preferences;
}

namespace orvane::viewfinder {

// The stored choices of the aerial simulation: its camera ("vf_aerial…"),
// the chosen drone and the user's short list of drones
// ("aerial_my_drones"). Process-wide values; UI thread.

// The aerial camera as last loaded or saved.
platform::ValueNotifier<AerialCameraPrefs>& aerialCameraPrefs();
// The id of the chosen drone preset; "air3s" until the choice is loaded.
platform::ValueNotifier<std::string>& selectedDronePresetId();
// The user's short list of preset ids, most recently chosen first.
platform::ValueNotifier<std::vector<std::string>>& myDroneIds();

// Reads the five aerial camera keys, each stored value or its default (an
// unknown projection name reads as rectilinear).
void loadAerialCameraPrefs(platform::Preferences& prefs);
// Keeps the five values and writes "vf_aerialDronePreset", "vf_aerialFocalMm",
// "vf_aerialPortrait", "vf_aerialOverlap" and "vf_aerialProjection" in that order.
void saveAerialCamera(const AerialCameraPrefs& camera);
// The stored part of a shot.
AerialCameraPrefs aerialCameraOf(const AerialShotSettings& settings);

// Publishes the chosen preset ("vf_aerialDronePreset", else "air3s") and the
// short list ("aerial_my_drones", else empty).
void loadDroneChoice(platform::Preferences& prefs);
// Publishes the list and stores it under "aerial_my_drones".
void saveMyDrones(const std::vector<std::string>& ids);
// After a pick from the short list: the id moves to its front and the list is
// stored. A pick from the full catalogue leaves the list alone, so callers
// use this for short-list picks only.
void rememberDroneFirst(const std::string& presetId);

// Back to the initial values (tests).
void resetAerialSettingsForTesting();

}  // namespace orvane::viewfinder
