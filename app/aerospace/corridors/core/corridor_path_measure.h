#pragma once

#include <optional>
#include <vector>

#include "aerospace/corridors/core/corridor_draw_request.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// The drawable stretch between two consecutive shown sections, at `start` km
// along the path and `length` km long.
struct CorridorPathSegment {
  CorridorSection a{};
  CorridorSection b{};
  double start = 0;
  double length = 0;
};

// A draw path measured along its length: the segments of shown, consecutive
// sections that lie above 0 and at most 8 km apart, one after the other over
// all polylines; the total length, the length of the first polyline that has
// any, and the midpoint of each such polyline (km along the path).
struct CorridorPathMeasure {
  std::vector<CorridorPathSegment> segments{};
  double totalLength = 0;
  double firstRunLength = 0;
  std::vector<double> runMidpoints{};
};

// Two consecutive sections farther apart than this (km) are not joined.
inline constexpr double kCorridorMaxJoinKm = 8;

CorridorPathMeasure measureCorridorPath(const CorridorDrawPath& path);

// The section `distanceKm` along the path (clamped to the path), interpolated
// within its segment; none for a path without segments.
std::optional<CorridorSection> pointAlongCorridor(const CorridorPathMeasure& measure, double distanceKm);

// Where along the path (km) its label is anchored: half the first run's
// length, or the place nearest the observer when there is one.
double corridorAnchorDistance(const CorridorPathMeasure& measure, const std::optional<common::GeoPoint>& observer);

// The distance along the path (km) of its point nearest the observer, in the
// observer's flat local frame (the first segment on ties); half the first
// run's length for a path without segments.
double nearestDistanceAlong(const CorridorPathMeasure& measure, const common::GeoPoint& observer);

// How far (km) `point` lies outside the corridor's band: per segment the
// distance to its nearest centre-line point less the half width there (the
// larger edge offset, interpolated), never below 0; the smallest over the
// segments, +infinity without segments.
double distanceToCorridorBand(const CorridorPathMeasure& measure, const common::GeoPoint& point);

}  // namespace orvane::aerospace
