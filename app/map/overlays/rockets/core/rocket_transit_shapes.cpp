/*
 * Turns a computed transit map, its contours and the NOTAM areas into flat lists of polygons and
 * polylines, and works out a camera that frames a set of points. Layering rests on two things
 * together: the drawing order number, and the push order among shapes that share a number. Ids are
 * built from fixed prefixes and indices, so the same input gives the same ids.
 */
#include "map/overlays/rockets/core/rocket_transit_shapes.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {
namespace {

constexpr std::uint32_t kNotamRed = 0xFFFF453Au;
constexpr std::uint32_t kNightCell = 0xFFBF5AF2u;
constexpr std::uint32_t kShadowTrack = 0xFF8895A7u;

// Reads latitude and longitude from the first two values and ignores the rest; a missing value
// becomes 0.
common::GeoPoint pointOf(const std::vector<double>& values) {
  return {values.size() > 0 ? values[0] : 0, values.size() > 1 ? values[1] : 0};
}

double longitudeOf(const std::vector<double>& values) { return values.size() > 1 ? values[1] : 0; }

void addTransitLine(RocketTransitShapes& shapes, const std::string& id, const std::vector<std::vector<double>>& points,
                    std::uint32_t colour, const TransitZoneOutline& zoneOutline) {
  for (const auto& [partId, part] : splitTransitLine(id, points)) {
    // Without an outline function only the line is drawn; an outline of fewer than four points is
    // dropped in the same way. The zone's order of 2 keeps it below its line at 3.
    if (zoneOutline) {
      std::vector<common::GeoPoint> zone = zoneOutline(part);
      if (zone.size() >= 4) {
        shapes.polygons.push_back({.id = partId + "_zone",
                                   .outerRing = std::move(zone),
                                   .strokeColour = colourAtOpacity(colour, 0.55),
                                   .strokeWidth = 1,
                                   .fillColour = colourAtOpacity(colour, 0.16),
                                   .drawingOrder = 2});
      }
    }
    MapPolyline line{.id = partId, .points = {}, .colour = colour, .width = 3, .drawingOrder = 3};
    for (const auto& p : part) line.points.push_back(pointOf(p));
    shapes.polylines.push_back(std::move(line));
  }
}

}  // namespace

std::uint32_t colourAtOpacity(std::uint32_t colour, double opacity) {
  // Replaces the alpha the colour had, without multiplying the two: 0.28 gives 71.4, rounded to 71
  // (0x47), whatever the old alpha was.
  const auto alpha = static_cast<std::uint32_t>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
  return (colour & 0x00FFFFFFu) | (alpha << 24);
}

std::uint32_t trackSegmentColour(const std::vector<double>& earlier, const std::vector<double>& later,
                                 const RocketTransitColours& colours) {
  // The phase comes from the later point alone, and phase 1 wins over sunlight.
  const double phase = later.size() >= 4 ? later[3] : 2;
  if (phase == 1) return kNotamRed;
  // A point with fewer than three values counts as unlit.
  const auto sunlit = [](const std::vector<double>& p) { return p.size() >= 3 && p[2] != 0; };
  if (sunlit(earlier) && sunlit(later)) return colours.rocketSunlit;
  return kShadowTrack;
}

std::vector<std::pair<std::string, std::vector<std::vector<double>>>> splitTransitLine(
    const std::string& id, const std::vector<std::vector<double>>& points) {
  std::vector<std::pair<std::string, std::vector<std::vector<double>>>> parts;
  if (points.size() <= 1) return parts;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // From 179 to -179 the difference is 358, so the line is cut there; the points themselves are
    // not changed and none is added at the edge.
    if (std::abs(longitudeOf(points[i]) - longitudeOf(points[i - 1])) > 180) {
      // Both pieces are shorter than the input, so the recursion ends. A line with two crossings
      // yields the suffixes "_west", "_east_west" and "_east_east"; a piece of a single point
      // vanishes.
      auto west = splitTransitLine(id + "_west", {points.begin(), points.begin() + static_cast<std::ptrdiff_t>(i)});
      auto east = splitTransitLine(id + "_east", {points.begin() + static_cast<std::ptrdiff_t>(i), points.end()});
      parts = std::move(west);
      std::move(east.begin(), east.end(), std::back_inserter(parts));
      return parts;
    }
  }
  parts.emplace_back(id, points);
  return parts;
}

RocketTransitShapes buildRocketTransitShapes(const RocketLayerTransitMap& map, const std::vector<RocketElevationContour>& contours,
                                             const std::vector<NotamArea>& notamAreas,
                                             const RocketTransitColours& colours,
                                             const TransitZoneOutline& zoneOutline) {
  RocketTransitShapes shapes;
  for (std::size_t i = 0; i < map.cells.size(); ++i) {
    const RocketTransitCell& cell = map.cells[i];
    // Class 2 alone takes the statusGood colour; classes 0 and 1 share the other one.
    shapes.polygons.push_back({.id = "rocket_transit_cell_" + std::to_string(i),
                               .outerRing = cell.outerRing,
                               .strokeColour = 0x00000000u,
                               .strokeWidth = 0,
                               .fillColour = colourAtOpacity(cell.skyClass == 2 ? colours.statusGood : kNightCell, 0.28),
                               .drawingOrder = 0,
                               .holes = cell.holes});
  }
  // All halos are pushed before the first line: in one joint loop the wide dark halo of a later
  // contour could cover the thin line of an earlier one.
  for (std::size_t i = 0; i < contours.size(); ++i) {
    shapes.polylines.push_back({.id = "rocket_transit_alt_edge_" + std::to_string(i),
                                .points = contours[i].points,
                                .colour = 0x59000000u,
                                .width = 3,
                                .drawingOrder = 0});
  }
  for (std::size_t i = 0; i < contours.size(); ++i) {
    shapes.polylines.push_back({.id = "rocket_transit_alt_" + std::to_string(i),
                                .points = contours[i].points,
                                .colour = 0xE6FFFFFFu,
                                .width = 1.2,
                                .drawingOrder = 0});
  }
  for (std::size_t i = 0; i < notamAreas.size(); ++i) {
    shapes.polygons.push_back({.id = "rocket_transit_notam_" + std::to_string(i),
                               .outerRing = notamAreas[i].points,
                               .strokeColour = colourAtOpacity(kNotamRed, 0.95),
                               .strokeWidth = 2.5,
                               .fillColour = colourAtOpacity(kNotamRed, 0.25),
                               .drawingOrder = 0});
  }
  // Each segment is named after its later point, so ids start at 1 and leave a gap where a segment
  // is skipped.
  for (std::size_t j = 1; j < map.trackPoints.size(); ++j) {
    const auto& earlier = map.trackPoints[j - 1];
    const auto& later = map.trackPoints[j];
    // A segment across the antimeridian would be drawn the long way round.
    if (std::abs(longitudeOf(later) - longitudeOf(earlier)) > 180) continue;
    shapes.polylines.push_back({.id = "rocket_transit_track_" + std::to_string(j),
                                .points = {pointOf(earlier), pointOf(later)},
                                .colour = trackSegmentColour(earlier, later, colours),
                                .width = 3,
                                .drawingOrder = 1});
  }
  addTransitLine(shapes, "rocket_transit_sun", map.sunTransitPoints, colours.sun, zoneOutline);
  addTransitLine(shapes, "rocket_transit_moon", map.moonTransitPoints, colours.moon, zoneOutline);
  return shapes;
}

RocketCameraFit fitRocketCamera(const std::vector<common::GeoPoint>& points, double padding, double maxZoom) {
  // Without points the default fit comes back: target 0, 0 at zoom 2.
  if (points.empty()) return {};
  double south = points[0].latitude, north = south, west = points[0].longitude, east = west;
  for (const common::GeoPoint& p : points) {
    south = std::min(south, p.latitude);
    north = std::max(north, p.latitude);
    west = std::min(west, p.longitude);
    east = std::max(east, p.longitude);
  }
  // The floor keeps a single point, or points in one row, from dividing by zero below.
  const double latSpan = std::max(north - south, 0.05);
  const double lngSpan = std::max(east - west, 0.05);
  // Padding is a share of the span added on both sides: 0.1 makes the box 1.2 times as large.
  const double grow = 2 * padding + 1;
  // The tighter direction decides. For spans of 10 degrees of longitude and 5 of latitude without
  // padding the logarithms are about 5.78 and 6.14, so the zoom is about 5.38.
  const double zoom = std::min(std::log2(548.4375 / (lngSpan * grow)), std::log2(351.5625 / (latSpan * grow))) - 0.4;
  // The inner max keeps the upper bound from falling below 2, as std::clamp requires ordered
  // bounds.
  return {.target = {(south + north) / 2, (west + east) / 2}, .zoom = std::clamp(zoom, 2.0, std::max(2.0, maxZoom))};
}

}  // namespace orvane::map
