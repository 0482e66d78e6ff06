#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::map {

// A rocket launch as the map layers use it.
struct RocketLayerLaunch {
  std::string id{};
  std::string name{};
  std::optional<std::int64_t> launchTimeMs{};  // Unix milliseconds
  std::optional<double> padLatitude{};         // degrees
  std::optional<double> padLongitude{};        // degrees
  bool operator==(const RocketLayerLaunch&) const = default;
};

// A visibility cell of a transit map: its sky class (2 where the Sun is at -6
// degrees or lower, 1 up to +6, 0 above), outer ring and holes.
struct RocketTransitCell {
  int skyClass = 0;
  std::vector<common::GeoPoint> outerRing{};
  std::vector<std::vector<common::GeoPoint>> holes{};
  bool operator==(const RocketTransitCell&) const = default;
};

// Where a launch can be seen from around the planning place: the pad, the
// cells, the ascent track ([latitude, longitude, sunlit 1/0, phase] per point)
// and the ground points where the rocket crosses the Sun or the Moon
// ([latitude, longitude, ...]).
struct RocketLayerTransitMap {
  std::string key{};  // tells maps apart: the same key, the same map
  double padLatitude = 0;
  double padLongitude = 0;
  std::vector<RocketTransitCell> cells{};
  std::vector<std::vector<double>> trackPoints{};
  std::vector<std::vector<double>> sunTransitPoints{};
  std::vector<std::vector<double>> moonTransitPoints{};
  bool operator==(const RocketLayerTransitMap&) const = default;

  // Nothing to show: no cells, no track and no transits.
  bool isEmpty() const {
    return cells.empty() && trackPoints.empty() && sunTransitPoints.empty() && moonTransitPoints.empty();
  }
};

// A line of equal elevation angle of the rocket seen from the ground (the
// levels 5, 10, 15, 20, 30, 45 and 60 degrees).
struct RocketElevationContour {
  double levelDegrees = 0;
  std::vector<common::GeoPoint> points{};
  bool operator==(const RocketElevationContour&) const = default;
};

// Where a contour's label goes: the contour's index and the point.
struct RocketContourLabel {
  std::size_t contour = 0;
  common::GeoPoint position{};
  bool operator==(const RocketContourLabel&) const = default;
};

// One label per contour of at least four points, level by level from the
// lowest, at the point nearest the contour's middle that lies at least 250 km
// (flat distance) from the labels placed so far, else at the point farthest
// from them.
std::vector<RocketContourLabel> placeContourLabels(const std::vector<RocketElevationContour>& contours);

// The launch shown on the map with its transit map.
struct SelectedRocketLaunch {
  RocketLayerLaunch launch{};
  RocketLayerTransitMap map{};
  bool operator==(const SelectedRocketLaunch&) const = default;
};

}  // namespace orvane::map
