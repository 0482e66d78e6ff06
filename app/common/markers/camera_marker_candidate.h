#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::common::inline markers {

// A camera marker the camera pin may stand on: a shooting spot with a known
// eye height (a deck, a platform, a roof). `height` is that height, an
// elevation above sea level when `heightIsElevation`, else a height above the
// ground. Heights and distances metres.
struct CameraMarkerCandidate {
  std::string id;  // object id of a shared marker, "local:" + sid, or "link:camera_marker"
  std::string title;
  GeoPoint point;
  double height = 0;  // never below 0
  bool heightIsElevation = false;
  double distance = 0;  // from the point asked about
  std::optional<double> width;  // diameter of the standing area when there is no footprint
  std::optional<std::string> overlayText;
  std::optional<std::string> markerRef;  // the shared marker whose text is fetched when it is not at hand
  bool operator==(const CameraMarkerCandidate&) const = default;

  // A copy at that distance from the pin.
  CameraMarkerCandidate withDistance(double metres) const {
    CameraMarkerCandidate copy = *this;
    copy.distance = metres;
    return copy;
  }
};

// Orders candidates by their distance, nearest first.
inline bool compareByDistance(const CameraMarkerCandidate& a, const CameraMarkerCandidate& b) {
  return a.distance < b.distance;
}

// A camera marker the camera pin stands on.
struct CameraMarkerHit {
  std::string title;
  double height = 0;
  bool heightIsElevation = false;
  double distance = 0;
  bool operator==(const CameraMarkerHit&) const = default;
};

// How far a rooftop lifts the camera above the ground (metres): its height
// when that is measured from the ground, else 0; 0 without a rooftop. The
// camera's height above the ground is its height above its surface plus this.
double rooftopHeightAboveGround(const std::optional<CameraMarkerHit>& rooftop);

// The elevation above sea level (metres) the camera stands at on a rooftop
// whose height is measured from sea level; it takes the place of the pin's
// explicit ground elevation. None otherwise.
std::optional<double> rooftopStandingElevation(const std::optional<CameraMarkerHit>& rooftop);

// Whether the point stands on the marker: inside a polygon of its model, or
// near its centre, as the offline points of interest tell; fails with
// std::runtime_error when they are not available.
QCoro::Task<bool> standsOnCameraMarker(CameraMarkerCandidate candidate, GeoPoint point);

}  // namespace orvane::common::markers
