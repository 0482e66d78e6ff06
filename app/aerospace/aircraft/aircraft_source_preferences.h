#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/preferences.h"
#include "user_data/aircraft_sources/aircraft_settings_change.h"

namespace orvane::aerospace {

// Preference keys of the automatic source choice.
inline constexpr const char* kAircraftAutoSourceOrderKey = "apt_auto_source_order";
inline constexpr const char* kAircraftAutoEnabledSourcesKey = "apt_auto_enabled_sources";
// The focal length of the lens settings, the shoot's second choice.
inline constexpr const char* kLensFocalKey = "lens.focal";

// The aircraft settings object that follows the user to other installations:
// "shootMode", "shootLeadSeconds", "shootTarget", "shootAutoExposure",
// "shootExposureCompensation" (EV), "shootMaxMotionBlur" (px),
// "shootFocalLength" (mm: the shoot's, else the lens settings', else the
// application's lens), "source", "selectedUserSourceId", "autoSourceOrder",
// "autoEnabledSources" (stored order; the first of the order when none is
// usable) and "autoSourceStrategy", in that order, read from `preferences`
// with their defaults.
nlohmann::ordered_json aircraftShootPreferences(const platform::Preferences& preferences);

// Writes the valid members of a synced settings object into `preferences`,
// each only when it differs from the stored value, and answers which group
// changed. A value that is not an object changes nothing; invalid members
// are skipped (see the checks in the source).
user_data::AircraftSettingsChange applyAircraftPreferences(platform::Preferences& preferences, const nlohmann::json& value);

}  // namespace orvane::aerospace
