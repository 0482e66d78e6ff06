/*
 * Reads a server marker's position and model, and lays the user's override over it.
 * markerOverrideOf() looks the override up by object id, and its result can go straight into
 * applyMarkerOverride(), which returns a marker by value and leaves the given one as it was.
 */
#include "user_data/server_markers/server_marker.h"

#include "user_data/offline_markers/marker_override_table.h"

namespace orvane::user_data {

bool markerHasModel(const ServerMarker& marker) {
  // An empty id counts as none, so marker.model still decides.
  if (marker.modelId && !marker.modelId->empty()) return true;
  return marker.model && !marker.model->empty();
}

ServerMarker applyMarkerOverride(const ServerMarker& marker, const std::optional<MarkerOverride>& override) {
  if (!override || !override->changesPlacement()) return marker;
  // Each coordinate falls back by itself: an override with only a latitude keeps the marker's
  // longitude.
  const common::GeoPoint point{override->latitude.value_or(marker.latitude),
                               override->longitude.value_or(marker.longitude)};
  return marker.copyWithPoint(point, ServerMarker::Changes{
                                         .width = override->widthMeters,
                                         .height = override->heightMeters,
                                         .heightAboveGround = override->bottomElevationMeters,
                                         .fromSeaLevel = override->fromSeaLevel,
                                         .modelRotation = override->rotationDegrees,
                                     });
}

std::optional<MarkerOverride> markerOverrideOf(const std::string& objectId) {
  const auto& table = markerOverrideTable();
  const auto found = table.find(objectId);
  if (found == table.end()) return std::nullopt;
  // Returned as a copy, so the caller holds no reference into the table.
  return found->second;
}

common::GeoPoint serverMarkerPoint(const ServerMarker& marker) { return {marker.latitude, marker.longitude}; }

}  // namespace orvane::user_data
