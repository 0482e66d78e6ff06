#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "map/state/tide_map_group.h"

namespace orvane::planning {

using map::TideMapGroup;
using map::TideMapKind;
using map::TideMapPoint;

// One marker the tide overlay puts on the home map.
struct TideStationMarker {
  std::string markerId;  // "tide_station_" + station key, or "tide_model_point"
  TideMapPoint tidePoint;
  std::string imageKey;  // "marker_tide_station" or "marker_tide_station_selected"
  int zIndex = 890;      // 891 for the selected station and the model point
  std::function<void()> onTap{};
};

inline constexpr const char* kTideStationMarkerPrefix = "tide_station_";
inline constexpr const char* kTideModelMarkerId = "tide_model_point";
inline constexpr const char* kTideStationImage = "marker_tide_station";
inline constexpr const char* kTideStationSelectedImage = "marker_tide_station_selected";
// Logical size of a marker picture, pixels.
inline constexpr double kTideMarkerSize = 28;
// The ratio the pictures are made for when the application has no view.
inline constexpr double kTideMarkerFallbackRatio = 3;

// The markers of a group, in the order they are placed: the nearby stations
// (the focused one selected, the others handing their key to the group's tap
// action) and the focused station after them when the list lacks it; or the
// model point alone.
std::vector<TideStationMarker> tideStationMarkersFor(const TideMapGroup& group);

// "marker_tide_station|2.00": the picture cache key of an image at a ratio.
std::string tideMarkerCacheKey(const std::string& imageKey, double pixelRatio);

// The process-wide state of the tide overlay: it outlives every ephemeris
// page, so the markers stay until a run without selection removes them.
struct TideMarkerOverlayState {
  int runCounter = 0;
  std::optional<std::string> lastFocusedKey;
  double pixelRatio = kTideMarkerFallbackRatio;
  std::map<std::string, std::string> pictureCache;  // cache key -> PNG bytes
  std::set<std::string> markerIds;                   // the ids this overlay placed
  // Where the pictures come from, "assets/markers/" + key + ".png" below it
  // (a Qt resource folder; tests point it elsewhere).
  std::string assetRoot = ":/";
  // Focuses the map on a newly chosen point; centreMapOnTidePoint unless replaced.
  std::function<void(const TideMapPoint&)> focusPoint{};
};
TideMarkerOverlayState& tideMarkerOverlayState();
// Back to the start (tests).
void resetTideMarkerOverlayForTesting();

// Shows the group's markers on the home map (none: removes them all). Only
// the last run started changes the map; a picture that cannot be made leaves
// its marker without one.
QCoro::Task<> updateTideStationMarkers(std::shared_ptr<const TideMapGroup> group);

// The picture of a marker as PNG bytes decoded round(28 x ratio) pixels
// wide; none (logged) when the asset cannot be read or decoded.
QCoro::Task<std::optional<std::string>> loadTideMarkerImage(std::string imageKey, double pixelRatio);

// Removes every marker the overlay placed from the home map.
void removeTideMarkers();

}  // namespace orvane::planning
