#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/geo/geo_point.h"
#include "platform/core/value_notifier.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::user_data {

// A marker on the application's marker clipboard: its trimmed title and its
// marker JSON, without the keys that tie it to a stored or shared marker.
struct MarkerClipboardEntry {
  std::string title;
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
};

// How many entries the clipboard keeps.
inline constexpr std::size_t kMarkerClipboardSize = 10;

// The application's marker clipboard, newest first. UI thread.
const std::vector<MarkerClipboardEntry>& markerClipboard();
// Counts the copies; the home menu's paste entry and the paste sheet watch it.
platform::ValueNotifier<unsigned>& markerClipboardRevision();

// Puts a clean copy of the record at the front of the clipboard (dropping
// entries beyond the tenth) and bumps the revision. Its sid, backend ids and
// upload state stay behind; so does the model of a shared marker when the
// signed-in user is not staff.
void copyMarkerToClipboard(const MarkerRecord& record);

// A new marker (no sid yet) from a clipboard entry, standing at `point`.
MarkerRecord markerFromClipboardEntry(const MarkerClipboardEntry& entry, const common::GeoPoint& point);

// Empties the clipboard (tests).
void resetMarkerClipboardForTesting();

}  // namespace orvane::user_data
