#pragma once

#include <string>
#include <vector>

#include "platform/core/value_notifier.h"
#include "viewfinder/page/core/aerial_shot_settings.h"

namespace orvane::viewfinder {

// The aerial simulation's drone choice: the chosen drone and the user's
// short list of drones ("aerial_my_drones"). The aerial camera itself is one
// of the viewfinder's settings (viewfinder_setting_values.h). Process-wide
// values; UI thread.

// The id of the chosen drone preset; "air3s" until the choice is loaded.
platform::ValueNotifier<std::string>& selectedDronePresetId();
// The user's short list of preset ids, most recently chosen first.
platform::ValueNotifier<std::vector<std::string>>& myDroneIds();

// The stored part of a shot.
AerialCameraPrefs aerialCameraOf(const AerialShotSettings& settings);

// After the viewfinder's settings are loaded, publishes the chosen preset
// (the stored aerial camera's, else "air3s") and the short list
// ("aerial_my_drones", else empty).
void loadDroneChoice();
// Publishes the list and stores it under "aerial_my_drones".
void saveMyDrones(const std::vector<std::string>& ids);
// After a pick from the short list: the id moves to its front and the list is
// stored. A pick from the full catalogue leaves the list alone, so callers
// use this for short-list picks only.
void rememberDroneFirst(const std::string& presetId);

// Back to the initial values (tests).
void resetAerialSettingsForTesting();

}  // namespace orvane::viewfinder
