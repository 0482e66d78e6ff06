#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "base/date_time.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline markers {

// A marker of the backend class "Marker" as the map features read it. Lengths
// are metres, the position WGS-84 degrees.
struct OnlineMarker {
  std::string objectId;  // empty when absent
  std::string name;      // empty when absent
  double latitude = 0;
  double longitude = 0;
  int iconId = 0;
  std::optional<double> height;
  std::optional<double> width;
  std::optional<double> heightAboveGround;
  bool fromSeaLevel = false;
  double radius = 50;
  std::optional<std::string> model;
  std::optional<std::string> modelId;
  std::optional<std::string> modelMd5;
  std::optional<bool> modelImported;
  std::optional<double> modelRotation;  // degrees
  // The model's "version": above 0 for a script placed without its origin offset.
  std::int64_t modelVersion = 0;
  bool showInViewfinder = false;
  bool showNameInViewfinder = false;
  bool active = true;
  std::optional<base::DateTime> updatedAt;
  std::vector<int> ratings;  // the backend's rating values (six); empty when none

  // Values that copyWithPoint puts in place of the marker's own.
  struct Changes {
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> heightAboveGround;
    std::optional<bool> fromSeaLevel;
    std::optional<double> modelRotation;
  };

  // A copy moved to `point`, with each given change applied and every other field unchanged.
  OnlineMarker copyWithPoint(const GeoPoint& point, const Changes& changes = {}) const;
};

// Negative, 0 or positive: by latitude, then longitude, then object id. The
// marker layer shows the markers of a box in this order.
int compareOnlineMarkersByPosition(const OnlineMarker& a, const OnlineMarker& b);

// Whether a shared marker belongs to the camera family (icons 200 to 299);
// the nearby-marker lookup keeps only these of the backend's markers.
bool isCameraFamilyMarker(const OnlineMarker& marker);

// The object ids of the shared markers that the marker layer currently
// shows; other map features read it to recognise local markers whose
// published copy is already on the map.
platform::ValueNotifier<std::set<std::string>>& onlineMarkerIds();

// Takes the ids of `markers` into onlineMarkerIds; its listeners hear only of a change.
void publishOnlineMarkerIds(const std::vector<OnlineMarker>& markers);

}  // namespace orvane::common::markers
