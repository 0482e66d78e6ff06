#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/geo/geo_point.h"
#include "platform/core/value_notifier.h"
#include "user_data/markers/marker_record.h"

namespace orvane::user_data {

// A marker put on the in-app list of copied markers: its name and its
// document as copied, without the keys that tie it to a stored or shared
// marker.
struct CopiedMarker {
  std::string name;
  nlohmann::json json = nlohmann::json::object();
};

// How many copied markers the list keeps.
inline constexpr std::size_t kMaxCopiedMarkers = 10;

// The app's copied markers, newest first, at most kMaxCopiedMarkers. UI thread.
const std::vector<CopiedMarker>& copiedMarkers();
// Counts the copies; the paste sheet rebuilds on it.
platform::ValueNotifier<unsigned>& copiedMarkersRevision();

// Puts the marker at the front of the list (dropping the oldest beyond the
// limit) and bumps the revision. Its sid, backend ids and dates stay behind.
void copyMarker(const StoredMarkerDocument& record);

// A new marker from a copied document, standing at `point` (no sid yet).
StoredMarkerDocument markerFromCopied(const nlohmann::json& json, const common::GeoPoint& point);

// Empties the list (tests).
void resetCopiedMarkersForTesting();

}  // namespace orvane::user_data
