/*
 * Turns corridor points into polygons and lines for the map. corridorEdgePoint does the sideways
 * offset that both corridorZone and transitCorridorPolygon build on, and splitAtAntimeridian keeps
 * centre lines from running across the whole map. The two build functions append to the caller's
 * vectors and leave what is already there, so one pair of vectors can gather several corridors.
 */
#include "map/overlays/core/track_corridor_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text_trim.h"

namespace orvane::map {
namespace {

template <typename Point>
std::vector<std::vector<Point>> splitPoints(const std::vector<Point>& points) {
  // Fewer than two points come back as a single part, so an empty input gives one empty part, not
  // an empty list. Callers have to check the size of a part.
  if (points.size() < 2) return {points};
  std::vector<std::vector<Point>> parts{{points.front()}};
  for (std::size_t i = 1; i < points.size(); ++i) {
    // From 179 to −179 the difference is 358, so −179 opens a new part. No point is added at the
    // antimeridian itself, which leaves the line open between the two.
    if (std::abs(points[i].longitude - points[i - 1].longitude) > 180) parts.emplace_back();
    parts.back().push_back(points[i]);
  }
  return parts;
}

}  // namespace

std::vector<std::vector<TransitCorridorPoint>> splitAtAntimeridian(const std::vector<TransitCorridorPoint>& points) {
  return splitPoints(points);
}

std::vector<std::vector<common::GeoPoint>> splitAtAntimeridian(const std::vector<common::GeoPoint>& points) {
  return splitPoints(points);
}

std::uint32_t withOpacity(std::uint32_t colour, double opacity) {
  // Clamping keeps alpha within 0..255 so that it fits the top byte. An opacity of 0.15 gives
  // 38.25, rounded to 38 (0x26); the colour's own alpha is dropped.
  const auto alpha = static_cast<std::uint32_t>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
  return (alpha << 24) | (colour & 0x00FFFFFFu);
}

common::GeoPoint corridorEdgePoint(const TransitCorridorPoint& point, int side) {
  const double c = std::cos(point.latitude * std::numbers::pi / 180);
  // Near a pole the cosine goes to 0 and the longitude step below would divide by it. The negated
  // test also catches a NaN width.
  if (!(point.halfWidthKm > 0) || std::abs(c) < 1e-6) return {point.latitude, point.longitude};
  const double theta = (point.heading + 90) * std::numbers::pi / 180;
  // Kilometres become degrees at 110.574 per degree of latitude and 111.32 times the cosine per
  // degree of longitude. Heading 0 on the equator with a half-width of 111.32 km moves side +1 by
  // one degree east and leaves the latitude alone.
  return {point.latitude + std::cos(theta) * point.halfWidthKm / 110.574 * side,
          point.longitude + std::sin(theta) * point.halfWidthKm / (c * 111.32) * side};
}

std::vector<common::GeoPoint> transitCorridorPolygon(const std::vector<std::vector<double>>& rows) {
  std::vector<common::GeoPoint> left;
  std::vector<common::GeoPoint> right;
  for (const auto& row : rows) {
    // A row without both coordinates is skipped on both sides, so the two edges stay equally long.
    if (row.size() < 2) continue;
    const TransitCorridorPoint point{.latitude = row[0],
                                     .longitude = row[1],
                                     .heading = row.size() > 4 ? row[4] : 0,
                                     .halfWidthKm = row.size() > 2 ? row[2] : 0};
    left.push_back(corridorEdgePoint(point, 1));
    right.push_back(corridorEdgePoint(point, -1));
  }
  // One edge runs forward and the other back, so the outline goes round the band instead of
  // crossing it at the ends.
  left.insert(left.end(), right.rbegin(), right.rend());
  return left;
}

std::optional<std::vector<common::GeoPoint>> corridorZone(const TransitCorridorPoint& a, const TransitCorridorPoint& b) {
  if (std::abs(a.longitude - b.longitude) > 180) return std::nullopt;
  return std::vector<common::GeoPoint>{corridorEdgePoint(a, 1), corridorEdgePoint(b, 1), corridorEdgePoint(b, -1),
                                       corridorEdgePoint(a, -1)};
}

void buildTrackCorridorShapes(std::vector<MapPolyline>& polylines, std::vector<MapPolygon>& polygons,
                              std::string_view name, const std::vector<TransitCorridorPoint>& points, std::uint32_t colour) {
  if (points.size() < 2) return;
  const std::string prefix = std::string(kTrackCorridorOwner) + "_" + std::string(name) + "_";
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    auto zone = corridorZone(points[i], points[i + 1]);
    if (!zone) continue;
    polygons.push_back(MapPolygon{.id = prefix + "zone_" + std::to_string(i),
                                  .outerRing = std::move(*zone),
                                  .strokeColour = 0xFFFFFFFFu,
                                  .strokeWidth = 0,
                                  .fillColour = withOpacity(colour, 0.15),
                                  .drawingOrder = 49});
  }
  const auto parts = splitAtAntimeridian(points);
  for (std::size_t part = 0; part < parts.size(); ++part) {
    // A lone point between or beside jumps makes no line but still uses up its part number.
    if (parts[part].size() < 2) continue;
    std::vector<common::GeoPoint> line;
    for (const auto& point : parts[part]) line.push_back({point.latitude, point.longitude});
    polylines.push_back(MapPolyline{
        .id = prefix + std::to_string(part), .points = std::move(line), .colour = colour, .width = 3, .drawingOrder = 51});
  }
}

bool buildSatelliteCrossingShapes(std::vector<MapPolygon>& polygons, std::vector<MapPolyline>& polylines,
                                  std::string_view idPrefix, const std::vector<common::GeoPoint>& linePoints,
                                  const std::vector<common::GeoPoint>& bandPoints, std::uint32_t colour) {
  // Tested before anything is appended, so a band never appears without its line. A band of under
  // three points is left out, and the result is still true.
  if (linePoints.size() < 2) return false;
  const std::string prefix(idPrefix);
  if (bandPoints.size() >= 3) {
    polygons.push_back(MapPolygon{.id = prefix + "_band",
                                  .outerRing = bandPoints,
                                  .strokeColour = withOpacity(colour, 0.45),
                                  .strokeWidth = 1,
                                  .fillColour = withOpacity(colour, 0.14),
                                  .drawingOrder = 0});
  }
  polylines.push_back(
      MapPolyline{.id = prefix + "_line", .points = linePoints, .colour = colour, .width = 4, .drawingOrder = 3});
  return true;
}

std::vector<common::GeoPoint> pairsToGeoPoints(const std::vector<std::pair<double, double>>& pairs) {
  std::vector<common::GeoPoint> points;
  points.reserve(pairs.size());
  for (const auto& [latitude, longitude] : pairs) points.push_back({latitude, longitude});
  return points;
}

// A name of nothing but blanks also becomes "SAT".
std::string satelliteLabelText(std::string_view name) {
  const std::string_view trimmed = base::trimmedText(name);
  return trimmed.empty() ? std::string("SAT") : std::string(trimmed);
}

// The cap applies to the text alone: a width of 50 gives 110, and 200 is cut to 96 and gives 156.
SatelliteLabelSize satelliteLabelSize(double textWidth) { return {std::min(textWidth, 96.0) + 38 + 22, 33}; }

}  // namespace orvane::map
