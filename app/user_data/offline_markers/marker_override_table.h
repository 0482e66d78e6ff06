#pragma once

#include <map>
#include <string>

#include "user_data/offline_markers/core/marker_override.h"

namespace orvane::user_data {

// The preference holding the user's overrides of backend markers as JSON:
// marker objectId -> override object.
inline constexpr const char* kPrefMarkerOverrides = "PREF_PARSE_MARKER_OVERRIDES";

// The overrides by marker objectId: empty until loadMarkerOverrides has run.
// Used on the UI loop.
const std::map<std::string, MarkerOverride>& markerOverrideTable();

// Reads the overrides from the preference into the table. Text that is not a
// JSON object is logged and leaves the table empty; nothing is written back.
void loadMarkerOverrides();

}  // namespace orvane::user_data
