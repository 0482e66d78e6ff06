#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/value_notifier.h"
#include "user_data/store/core/user_data_item.h"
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
void readMarkerOverrides();

// The most synced override items read at once.
inline constexpr std::int64_t kMarkerOverrideItemsRead = 100000;

// The overrides, in step with the signed-in user's synced items: the
// preference read, then synced (syncMarkerOverrides) and published in the
// table. While nothing changed since the last sync the kept copy answers; a
// change of signed-in user starts afresh. A failing sync reaches the caller
// and the next load syncs again.
QCoro::Task<std::map<std::string, MarkerOverride>> loadMarkerOverrides();

// What a merge of the synced items changed, and the ids of overrides that
// have no synced item yet, in the table's order.
struct MarkerOverrideMerge {
  bool changed = false;
  std::vector<std::string> toUpload;
};

// Takes into `overrides` each item whose compact text was not seen before and
// reads (remembering the text in `syncedTexts`); items that do not read are
// left out.
MarkerOverrideMerge mergeMarkerOverrideItems(std::map<std::string, std::string>& syncedTexts,
                                             std::map<std::string, MarkerOverride>& overrides,
                                             const std::vector<UserDataItem>& items);

// Merges the signed-in user's items of kind markerOverride into `overrides`,
// saves them when that changed something and uploads those without an item;
// nothing while signed out or while another sync runs.
QCoro::Task<std::map<std::string, MarkerOverride>> syncMarkerOverrides(std::map<std::string, MarkerOverride> overrides);

// Writes the whole table to the preference, publishes it and raises the revision.
void saveMarkerOverrides(const std::map<std::string, MarkerOverride>& overrides);

// Raised after every change of the table made here, so the map layers that
// show overrides place their markers again.
platform::ValueNotifier<int>& markerOverridesRevision();

// Puts the override under the marker's id when it has content and removes
// the id otherwise, writes the table to the preference and, while the user is
// signed in and no sync runs, hands the override's compact form to the
// user-data sync (kind markerOverride, the marker's id as sid) or deletes the
// synced item.
QCoro::Task<> setMarkerOverride(std::string markerId, MarkerOverride override);

// Removes the override of the marker, when there is one, from the table and
// the preference, and deletes its synced item while the user is signed in.
QCoro::Task<> removeMarkerOverride(std::string markerId);

// Deletes the synced override of the marker (kind markerOverride) while the
// user is signed in and no sync runs.
QCoro::Task<> deleteCloudMarkerOverride(std::string markerId);

}  // namespace orvane::user_data
