#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/geo/plane_point.h"

namespace orvane::viewfinder {

enum class SweepBody { sun, moon };
enum class SweepDirection { rising, setting };

// Where a body crosses the horizon in one direction over the sweep's years:
// from `startAzimuth` clockwise to `endAzimuth` (degrees); `count` days
// contributed, 0 when the body never crosses that way.
struct SweepCrossing {
  SweepBody body = SweepBody::sun;
  SweepDirection direction = SweepDirection::rising;
  double startAzimuth = 0;
  double endAzimuth = 0;
  int count = 0;
};

// One requested sweep of a body with its rising and setting crossings.
struct SweepTrack {
  SweepBody body = SweepBody::sun;
  std::vector<SweepCrossing> crossings;
};

// What a crossing is drawn as: Sunrise, Sunset, Moonrise or Moonset.
enum class SweepArcKind { sunrise, sunset, moonrise, moonset };

// One drawable sweep: its kind (which gives its colour and icon), its
// opaque ARGB colour and its screen polylines of at least two points each.
struct RiseSetArc {
  SweepArcKind kind = SweepArcKind::sunrise;
  std::uint32_t colour = 0;
  std::vector<std::vector<common::PlanePoint>> polylines;
};

// 0xFFFFB71D sunrise, 0xFFE67903 sunset, 0xFF7EBCFC moonrise, 0xFF0071FC moonset.
std::uint32_t riseSetColour(SweepArcKind kind);

// Maps a direction (azimuth, altitude; degrees) to a screen point, or none
// where the view shows no such direction.
using SweepProjector = std::function<std::optional<common::PlanePoint>(double azimuth, double altitude)>;

// The arcs of the tracks' crossings along the horizon on a screen of
// `width` x `height`: about one point per degree, Sun arcs 3 px above the
// horizon line and Moon arcs 3 px below, split where the view loses the
// horizon or two points lie more than a third of the shorter side apart.
// Crossings with no count or no kept polyline give no arc; the order of
// tracks and crossings is kept.
std::vector<RiseSetArc> buildSweepPaths(const SweepProjector& projector, const std::vector<SweepTrack>& tracks,
                                        double width, double height);

}  // namespace orvane::viewfinder
