#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

// The shapes of the ground corridors from which a moving object (a flight or
// rocket track, a satellite) is seen in front of the Sun or the Moon.

// One point of a track corridor (a sighting corridor of the Sun or the Moon).
struct TransitCorridorPoint {
  double latitude = 0;     // degrees
  double longitude = 0;    // degrees
  double heading = 0;      // degrees
  double halfWidthKm = 0;  // kilometres
};

// The owner id of the track corridor shapes.
inline constexpr const char* kTrackCorridorOwner = "track_corridor";

// Appends, for the corridor named `name` ("sun" or "moon"), one zone polygon
// per pair of consecutive points ("track_corridor_<name>_zone_<i>", fill
// `colour` at 15 %, z 49) and one centre line per part between antimeridian
// jumps with at least two points ("track_corridor_<name>_<part>", width 3,
// z 51). Nothing for fewer than two points.
void buildTrackCorridorShapes(std::vector<MapPolyline>& polylines, std::vector<MapPolygon>& polygons,
                              std::string_view name, const std::vector<TransitCorridorPoint>& points, std::uint32_t colour);

// The four edge points of the zone between a and b: a and b on side +1, then
// b and a on side -1; none when their longitudes differ by more than 180°.
std::optional<std::vector<common::GeoPoint>> corridorZone(const TransitCorridorPoint& a, const TransitCorridorPoint& b);

// The point moved by its half-width at right angles to its heading, to the
// right for side +1 and to the left for -1; the point itself at zero width or
// at a pole.
common::GeoPoint corridorEdgePoint(const TransitCorridorPoint& point, int side);

// The band around a rocket's Sun or Moon transit line. Rows are latitude,
// longitude, half-width km, seconds after liftoff and the body's azimuth
// (a missing half-width or azimuth counts as 0); each row's point is moved
// by its half-width at right angles to the azimuth, the left points in row
// order followed by the right points in reverse (two points per row).
std::vector<common::GeoPoint> transitCorridorPolygon(const std::vector<std::vector<double>>& rows);

// The points cut into parts wherever the longitude jumps more than 180°.
std::vector<std::vector<TransitCorridorPoint>> splitAtAntimeridian(const std::vector<TransitCorridorPoint>& points);
std::vector<std::vector<common::GeoPoint>> splitAtAntimeridian(const std::vector<common::GeoPoint>& points);

// Appends a satellite's Sun or Moon crossing: the band polygon "<prefix>_band"
// when it has at least 3 points (stroke at 45 %, width 1, fill at 14 %, z 0)
// and the centre line "<prefix>_line" (width 4, z 3). False, and nothing
// appended, for a line of fewer than two points.
bool buildSatelliteCrossingShapes(std::vector<MapPolygon>& polygons, std::vector<MapPolyline>& polylines,
                                  std::string_view idPrefix, const std::vector<common::GeoPoint>& linePoints,
                                  const std::vector<common::GeoPoint>& bandPoints, std::uint32_t colour);

// [latitude, longitude] pairs as points.
std::vector<common::GeoPoint> pairsToGeoPoints(const std::vector<std::pair<double, double>>& pairs);

// The satellite's label text: its name trimmed, or "SAT".
std::string satelliteLabelText(std::string_view name);
// The label marker's size for a text `textWidth` wide (12 px bold, cut at 96):
// height 33, width min(textWidth, 96) + 38 + 22.
struct SatelliteLabelSize {
  double width = 0;
  double height = 0;
};
SatelliteLabelSize satelliteLabelSize(double textWidth);
// The label marker's anchor from its left edge: 16.5 px in, half its height down.
inline constexpr double kSatelliteLabelAnchorX = 16.5;

// The colour with its alpha replaced by `opacity` (0..1).
std::uint32_t withOpacity(std::uint32_t colour, double opacity);

}  // namespace orvane::map
