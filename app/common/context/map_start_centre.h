#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/context/location_service.h"

namespace orvane::common::inline context {

// Where the map views start and where they show the device.

// A placeholder rather than a chosen place: within 1 degree of (0, 0) in both
// coordinates, or within 0.001 degrees in both of a default place.
bool isPlaceholderPoint(const GeoPoint& point);

// The planning place unless it is a placeholder, else the device position
// unless it is (0, 0), else the default place.
GeoPoint initialMapCentre(const LocationService& service);

// Where a map view's start came from.
struct MapViewStartState {
  bool centreFromPendingCamera = false;
};

// The pending camera target of the home map when usable (recorded in the
// view state), else the planning place when usable, else the device position
// unless (0, 0), else latitude 39.9042, longitude 116.4074. A point is
// unusable when it is not valid or both coordinates are exactly 0.
GeoPoint mapFallbackCentre(MapViewStartState& viewState, const LocationService& service);

// A map view's device marker: whether the view can show it now (mounted, and
// for the web map its own second flag), how to show it, and the last position shown.
struct MapDeviceMarker {
  std::function<bool()> isReady{};
  std::function<void(const GeoPoint& position)> showDevicePosition{};
  std::optional<GeoPoint> lastShown;
};

// Shows the device position on a ready map view when it is known and differs
// from the last one shown there.
void syncDeviceMarker(MapDeviceMarker& marker, const LocationService& service);

}  // namespace orvane::common::context
