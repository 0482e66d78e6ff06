#pragma once

#include <qcoro/qcorotask.h>

#include <map>
#include <string>

#include "platform/core/value_notifier.h"
#include "user_data/offline_markers/core/marker_override.h"

namespace orvane::user_data {

class UserDataSyncService;

// The preference holding the user's overrides of backend markers as JSON:
// marker objectId -> override object.
inline constexpr const char* kPrefMarkerOverrides = "PREF_PARSE_MARKER_OVERRIDES";

// The overrides by marker objectId: empty until loadMarkerOverrides has run.
// Used on the UI loop.
const std::map<std::string, MarkerOverride>& markerOverrideTable();

// Reads the overrides from the preference into the table. Text that is not a
// JSON object is logged and leaves the table empty; nothing is written back.
void loadMarkerOverrides();

// Raised after every change of the table made here, so the map layers that
// show overrides place their markers again.
platform::ValueNotifier<int>& markerOverridesRevision();

// Puts the override under the marker's id when it is meaningful and removes
// the id otherwise, writes the table to the preference and hands the override
// to the user-data sync (kind markerOverride, the marker's id as sid); a
// removed one is deleted there while the user is signed in.
QCoro::Task<> storeOverrideForMarker(std::string markerId, MarkerOverride override);

// Removes the override of the marker, when there is one, from the table and
// the preference, and deletes its synced item while the user is signed in.
QCoro::Task<> removeMarkerOverride(std::string markerId);

// Deletes the synced override of the marker (kind markerOverride).
QCoro::Task<> deleteSyncedMarkerOverride(UserDataSyncService& sync, std::string markerId);

}  // namespace orvane::user_data
