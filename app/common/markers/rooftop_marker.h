#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::common::inline markers {

// A building marker the camera pin may stand on. Heights and distances metres.
struct RooftopMarkerCandidate {
  std::string id;  // object id of a shared marker, "local:" + sid, or "link:camera_marker"
  std::string title;
  GeoPoint point;
  double bottomHeight = 0;
  bool fromSeaLevel = false;
  double distance = 0;  // from the point asked about
  std::optional<double> width;
  std::optional<std::string> modelText;
  std::optional<std::string> modelObjectId;  // the backend model, when its text is not at hand
  bool operator==(const RooftopMarkerCandidate&) const = default;
};

// A building marker the camera pin stands on.
struct RooftopMarkerHit {
  std::string title;
  double bottomHeight = 0;
  bool fromSeaLevel = false;
  double distance = 0;
  bool operator==(const RooftopMarkerHit&) const = default;
};

// Whether the point stands on the marker: inside a polygon of its model, or
// near its centre, as the offline points of interest tell; fails with
// std::runtime_error when they are not available.
QCoro::Task<bool> pointStandsOnMarker(RooftopMarkerCandidate candidate, GeoPoint point);

}  // namespace orvane::common::markers
