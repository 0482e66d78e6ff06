/*
 * Turns a computed transit map, its cell outlines, contours and NOTAM areas into polygons and
 * polylines for the map, and fits a camera to a set of points. Shapes are appended layer by layer,
 * and those that share a drawing order rely on that sequence, so moving a loop changes what covers
 * what. The Sun and Moon rows go through a splitter that cuts them at the antimeridian before
 * zones and lines are made. Ids are built from a fixed prefix with an index or a part suffix.
 */
#include "aerospace/rockets/core/rocket_transit_shapes.h"

#include <algorithm>
#include <cmath>

namespace orvane::aerospace {
namespace {

constexpr std::uint32_t kNotamRed = 0xFFFF453Au;
constexpr std::uint32_t kNightCell = 0xFFBF5AF2u;
constexpr std::uint32_t kShadowTrack = 0xFF8895A7u;

// A row too short for a coordinate reads as 0 there instead of being indexed past its end.
common::GeoPoint pointOf(const std::vector<double>& values) {
  return {values.size() > 0 ? values[0] : 0, values.size() > 1 ? values[1] : 0};
}

double longitudeOf(const std::vector<double>& values) { return values.size() > 1 ? values[1] : 0; }

std::vector<common::GeoPoint> geoPoints(const std::vector<std::array<double, 2>>& points) {
  std::vector<common::GeoPoint> out;
  for (const auto& [latitude, longitude] : points) out.push_back({latitude, longitude});
  return out;
}

// The transit rows as the zone outline takes them.
std::vector<std::vector<double>> rowsOf(const std::vector<std::array<double, 5>>& rows) {
  std::vector<std::vector<double>> out;
  for (const auto& row : rows) out.emplace_back(row.begin(), row.end());
  return out;
}

void addTransitLine(RocketTransitShapes& shapes, const std::string& id, const std::vector<std::vector<double>>& points,
                    std::uint32_t colour, const TransitZoneOutline& zoneOutline) {
  // Zones are requested per part, after the cut, so no outline is built from rows on both sides of
  // the antimeridian.
  for (const auto& [partId, part] : splitTransitLine(id, points)) {
    // An empty function is allowed and leaves the lines without zones.
    if (zoneOutline) {
      std::vector<common::GeoPoint> zone = zoneOutline(part);
      // Outlines of fewer than four points are dropped, but the line itself is still drawn.
      if (zone.size() >= 4) {
        shapes.polygons.push_back({.id = partId + "_zone",
                                   .outerRing = std::move(zone),
                                   .strokeColour = colourAtOpacity(colour, 0.55),
                                   .strokeWidth = 1,
                                   .fillColour = colourAtOpacity(colour, 0.16),
                                   .drawingOrder = 2});
      }
    }
    // Drawing order 3 puts the line above its own zone at 2 and the track at 1.
    map::MapPolyline line{.id = partId, .points = {}, .colour = colour, .width = 3, .drawingOrder = 3};
    for (const auto& p : part) line.points.push_back(pointOf(p));
    shapes.polylines.push_back(std::move(line));
  }
}

}  // namespace

std::uint32_t colourAtOpacity(std::uint32_t colour, double opacity) {
  // The opacity is clamped first, so the alpha fits in one byte: 0.28 x 255 is 71.4 and gives 71.
  // The alpha already in the colour is replaced, not multiplied.
  const auto alpha = static_cast<std::uint32_t>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
  return (colour & 0x00FFFFFFu) | (alpha << 24);
}

std::uint32_t trackSegmentColour(const std::array<double, 4>& earlier, const std::array<double, 4>& later,
                                 const RocketTransitColours& colours) {
  // Stage 1 is tested first, so red wins even over a sunlit segment; the stage of the earlier
  // point plays no part.
  if (later[3] == 1) return kNotamRed;
  const auto sunlit = [](const std::array<double, 4>& p) { return p[2] != 0; };
  if (sunlit(earlier) && sunlit(later)) return colours.rocketSunlit;
  return kShadowTrack;
}

std::vector<std::pair<std::string, std::vector<std::vector<double>>>> splitTransitLine(
    const std::string& id, const std::vector<std::vector<double>>& points) {
  std::vector<std::pair<std::string, std::vector<std::vector<double>>>> parts;
  if (points.size() <= 1) return parts;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Going from 179 to -179 is a difference of 358, so the line is cut there, whereas a step of
    // exactly 180 is kept.
    if (std::abs(longitudeOf(points[i]) - longitudeOf(points[i - 1])) > 180) {
      // This is the first jump, so the part before it comes back whole. The rest may be cut again,
      // giving ids such as id_east_west, and a side left with a single point vanishes.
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

RocketTransitShapes buildRocketTransitShapes(const RocketTransitMap& map, const std::vector<PlumeCellRegion>& cells,
                                             const std::vector<PlumeContour>& contours,
                                             const std::vector<map::NotamArea>& notamAreas,
                                             const RocketTransitColours& colours,
                                             const TransitZoneOutline& zoneOutline) {
  RocketTransitShapes shapes;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const PlumeCellRegion& cell = cells[i];
    std::vector<std::vector<common::GeoPoint>> holes;
    for (const auto& hole : cell.holes) holes.push_back(geoPoints(hole));
    shapes.polygons.push_back({.id = "rocket_transit_cell_" + std::to_string(i),
                               .outerRing = geoPoints(cell.outer),
                               .strokeColour = 0x00000000u,
                               .strokeWidth = 0,
                               .fillColour = colourAtOpacity(cell.skyClass == 2 ? colours.statusGood : kNightCell, 0.28),
                               .drawingOrder = 0,
                               .holes = std::move(holes)});
  }
  // The wide dark halos are all added before the thin white lines of the next loop, so no halo
  // covers a neighbouring contour's line.
  for (std::size_t i = 0; i < contours.size(); ++i) {
    shapes.polylines.push_back({.id = "rocket_transit_alt_edge_" + std::to_string(i),
                                .points = geoPoints(contours[i].points),
                                .colour = 0x59000000u,
                                .width = 3,
                                .drawingOrder = 0});
  }
  for (std::size_t i = 0; i < contours.size(); ++i) {
    shapes.polylines.push_back({.id = "rocket_transit_alt_" + std::to_string(i),
                                .points = geoPoints(contours[i].points),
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
  // Each segment is a polyline of its own because its colour depends on its two ends. The id
  // carries the index of the later point, so a skipped segment leaves a gap in the numbering.
  for (std::size_t j = 1; j < map.track.size(); ++j) {
    const auto& earlier = map.track[j - 1];
    const auto& later = map.track[j];
    // A segment across the antimeridian would be drawn the long way round.
    if (std::abs(later[1] - earlier[1]) > 180) continue;
    shapes.polylines.push_back({.id = "rocket_transit_track_" + std::to_string(j),
                                .points = {{earlier[0], earlier[1]}, {later[0], later[1]}},
                                .colour = trackSegmentColour(earlier, later, colours),
                                .width = 3,
                                .drawingOrder = 1});
  }
  addTransitLine(shapes, "rocket_transit_sun", rowsOf(map.sunTransit), colours.sun, zoneOutline);
  addTransitLine(shapes, "rocket_transit_moon", rowsOf(map.moonTransit), colours.moon, zoneOutline);
  return shapes;
}

RocketCameraFit fitRocketCamera(const std::vector<common::GeoPoint>& points, double padding, double maxZoom) {
  // Without points the result is the default target at zoom 2, and the first element is not
  // touched.
  if (points.empty()) return {};
  double south = points[0].latitude, north = south, west = points[0].longitude, east = west;
  for (const common::GeoPoint& p : points) {
    south = std::min(south, p.latitude);
    north = std::max(north, p.latitude);
    west = std::min(west, p.longitude);
    east = std::max(east, p.longitude);
  }
  // The minimum span keeps the logarithms finite for a single point. With no padding such a point
  // works out at about 12.4, which the default limit brings down to 12.
  const double latSpan = std::max(north - south, 0.05);
  const double lngSpan = std::max(east - west, 0.05);
  const double grow = 2 * padding + 1;
  // The tighter axis decides. Spans of 10 degrees of longitude and 5 of latitude without padding
  // give about 5.8 and 6.1, so the zoom is 5.4 after the margin of 0.4.
  const double zoom = std::min(std::log2(548.4375 / (lngSpan * grow)), std::log2(351.5625 / (latSpan * grow))) - 0.4;
  // The inner maximum keeps the upper bound from falling below 2, since std::clamp requires
  // ordered bounds.
  return {.target = {(south + north) / 2, (west + east) / 2}, .zoom = std::clamp(zoom, 2.0, std::max(2.0, maxZoom))};
}

}  // namespace orvane::aerospace
