#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "common/markers/online_marker.h"
#include "common/markers/camera_marker_candidate.h"

namespace orvane::common::inline markers {

// Which of the user's markers, or of the shared markers, stand near a point.
// Distances and heights are metres, points WGS-84; results come nearest first
// unless said otherwise. The user's markers come from the user-data store
// (its failures pass to the caller unless said otherwise); a failed
// shared-marker query counts as no shared markers.

// A building marker (icon 200 to 299) of the user's with a model.
struct LocalBuildingMarker {
  std::string id;  // the item's sid
  std::string title;
  GeoPoint point;
  double distance = 0;
  double bottomHeight = 0;  // never below 0
  bool fromSeaLevel = false;
  std::optional<double> width;
  std::optional<std::string> model;
  bool operator==(const LocalBuildingMarker&) const = default;
};

// A marker of the user's with a model.
struct LocalModelMarker {
  std::string id;
  std::string title;
  GeoPoint point;
  double distance = 0;
  bool operator==(const LocalModelMarker&) const = default;
};

// A marker of the user's with a height or a bottom height.
struct LocalHeightMarker {
  std::string id;
  std::string title;
  GeoPoint point;
  int iconId = 0;
  std::optional<double> width;
  std::optional<std::string> model;
  double modelRotate = 0;
  double height = 0;
  double distance = 0;
  std::optional<double> seaLevelBottom;  // the bottom height when counted from sea level
  std::optional<double> groundBottom;    // the bottom height when counted from the ground
  bool operator==(const LocalHeightMarker&) const = default;
};

// A marker with a height near a point, the user's own ("Local") or shared ("Shared").
struct NearbyHeightMarker {
  std::string title;
  std::string source;
  GeoPoint point;
  double height = 0;
  double distance = 0;
  std::optional<double> seaLevelBottom;
  std::optional<double> groundBottom;
  bool operator==(const NearbyHeightMarker&) const = default;
};

// A marker's name and its distance from the point asked about.
struct NamedMarkerDistance {
  std::string name;
  double distance = 0;
  bool operator==(const NamedMarkerDistance&) const = default;
};

// The box searched around a point for a search distance (metres): latitudes
// +-D / 111320, longitudes +-D / max(111320 |cos latitude|, 1).
GeoBox markerSearchBox(const GeoPoint& point, double searchDistance);

// The user's building markers with a model within 1000 m whose tags are not hidden.
QCoro::Task<std::vector<LocalBuildingMarker>> localBuildingMarkersNear(GeoPoint point);

// The sids of the user's building markers the point stands on.
QCoro::Task<std::vector<std::string>> localMarkerIdsUnder(GeoPoint point);

// The building markers the point stands on, in order of distance: the linked
// camera marker, the shared rows and the user's building markers. None when a
// newer ground check of the camera pin started meanwhile (`generation` is no
// longer current).
QCoro::Task<std::optional<std::vector<CameraMarkerHit>>> rooftopMarkersUnder(
    GeoPoint point, std::vector<OnlineMarker> sharedRows, std::vector<LocalBuildingMarker> localMarkers,
    int generation);

// The user's markers with a model within the radius (only building markers when asked).
QCoro::Task<std::vector<LocalModelMarker>> localModelMarkersWithin(GeoPoint point, double radius,
                                                                   bool buildingsOnly = false);

// The user's markers within the radius with a height above 0, or a bottom
// height counted from sea level or above 0.
QCoro::Task<std::vector<LocalHeightMarker>> localHeightMarkersWithin(GeoPoint point, double radius);

// The user's and the shared markers with a height within 1000 m, asked at the same time.
QCoro::Task<std::vector<NearbyHeightMarker>> nearbyHeightMarkers(GeoPoint point);

// Names of the user's markers with a model within 1000 m (building markers
// only when asked); empty when the store fails.
QCoro::Task<std::vector<NamedMarkerDistance>> nearbyLocalMarkerNames(GeoPoint point, bool buildingsOnly);

// Names of the shared markers within 1000 m (haversine), in the order the
// backend gave them (building markers only when asked).
QCoro::Task<std::vector<NamedMarkerDistance>> nearbyOnlineMarkerNames(GeoPoint point, bool buildingsOnly);

}  // namespace orvane::common::markers
