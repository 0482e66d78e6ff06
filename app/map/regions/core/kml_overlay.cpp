/*
 * Parses geometry text into an overlay of polylines, polygons and error messages, thins region
 * outlines, and turns the result into map shapes with ids and styles. Text with the region prefix
 * goes whole to the JSON reader; other text is walked line by line, and the first word of a line
 * picks the function that appends to the overlay. In a region overlay polygons[i] is the outer
 * ring of regions[i], and the code here keeps the two lists in step. Command overlays leave
 * regions empty, so their shapes take the caller's style.
 */
#include "map/regions/core/kml_overlay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "base/text_trim.h"
#include "map/regions/core/kml_region_geometry.h"

namespace orvane::map {
namespace {

constexpr std::string_view kRegionPrefix = "kml_region ";
constexpr double kEarthRadius = 6371008.8;

std::vector<std::string> tokensOf(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    if (i > start) tokens.emplace_back(line.substr(start, i - start));
  }
  return tokens;
}

// Calls `read` with the tokens of each command line (trimmed; blank and "#" lines skipped).
template <typename Read>
void forEachCommandLine(std::string_view text, Read read) {
  std::size_t start = 0;
  // When no newline is left, end becomes the text's size and start moves one past it, which ends
  // the loop. Trimming also removes the '\r' of a CRLF line end.
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = base::trimmedText(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.starts_with('#')) continue;
    const auto tokens = tokensOf(line);
    if (!tokens.empty()) read(tokens);
  }
}

// With prefix "a", kind "kml_polygon_" and index 0 the id is "a_kml_polygon_0"; an empty prefix
// leaves out the first underscore too. The index keeps ids within one list distinct.
std::string shapeId(std::string_view prefix, std::string_view kind, std::size_t index) {
  std::string id;
  if (!prefix.empty()) {
    id.append(prefix);
    id.push_back('_');
  }
  id.append(kind);
  id.append(std::to_string(index));
  return id;
}

// The last argument asks for conversion from GCJ-02 to WGS-84, which the "_gcj" spellings turn
// off. An unknown command word is passed over without an error.
void readCommandLine(KmlOverlay& overlay, const std::vector<std::string>& tokens) {
  const std::string& command = tokens.front();
  if (command == "kml_linestring" || command == "kml_polyline") {
    kmlLinestringCommand(overlay.polylines, overlay.errors, tokens, true);
  } else if (command == "kml_linestring_gcj") {
    kmlLinestringCommand(overlay.polylines, overlay.errors, tokens, false);
  } else if (command == "kml_polygon") {
    kmlPolygonCommand(overlay.polygons, overlay.errors, tokens, true);
  } else if (command == "kml_polygon_gcj") {
    kmlPolygonCommand(overlay.polygons, overlay.errors, tokens, false);
  } else if (command == "kml_line") {
    kmlLineCommand(overlay.polylines, overlay.errors, tokens, true);
  } else if (command == "kml_line_gcj") {
    kmlLineCommand(overlay.polylines, overlay.errors, tokens, false);
  } else if (command == "kml_circle") {
    kmlCircleCommand(overlay.polygons, overlay.polylines, overlay.errors, tokens, true);
  } else if (command == "kml_circle_gcj") {
    kmlCircleCommand(overlay.polygons, overlay.polylines, overlay.errors, tokens, false);
  }
}

// The diagonal of the box around the outer rings, in metres; holes are not looked at. East-west
// distance is scaled by the cosine of the box's middle latitude.
double regionExtentMetres(const std::vector<MapPolygon>& regions) {
  // The bounds start inside out, so the first point sets all four. Without a point they would stay
  // infinite, which is why `any` is tested before they are used.
  double south = std::numeric_limits<double>::infinity(), north = -south, west = south, east = -south;
  bool any = false;
  for (const auto& region : regions) {
    for (const auto& point : region.outerRing) {
      any = true;
      south = std::min(south, point.latitude);
      north = std::max(north, point.latitude);
      west = std::min(west, point.longitude);
      east = std::max(east, point.longitude);
    }
  }
  if (!any) return 0;
  const double toRadians = std::numbers::pi / 180;
  const double spanLng = std::min(east - west, 360.0) * toRadians;
  const double spanLat = (north - south) * toRadians;
  const double midLatitude = (south + north) / 2 * toRadians;
  const double x = spanLng * kEarthRadius * std::abs(std::cos(midLatitude));
  const double y = spanLat * kEarthRadius;
  return std::sqrt(x * x + y * y);
}

}  // namespace

std::vector<MapPolygon> KmlOverlay::buildMapShapes(std::string_view prefix, int zIndex, std::uint32_t fill,
                                                   std::uint32_t stroke, double strokeWidth,
                                                   std::optional<std::uint32_t> regionFill) const {
  std::vector<MapPolygon> shapes;
  shapes.reserve(polygons.size());
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    MapPolygon shape{.id = shapeId(prefix, "kml_polygon_", i), .outerRing = polygons[i], .drawingOrder = zIndex};
    // Polygons are paired with regions by index, so a change to the order or length of either list
    // would give shapes another region's colours and holes.
    if (i < regions.size()) {
      const MapPolygon& region = regions[i];
      shape.strokeColour = region.strokeColour;
      shape.strokeWidth = region.strokeWidth;
      // A given regionFill replaces the fill of every region, while stroke and width stay the
      // region's own.
      shape.fillColour = regionFill.value_or(region.fillColour);
      shape.holes = region.holes;
    } else {
      shape.strokeColour = stroke;
      shape.strokeWidth = strokeWidth;
      shape.fillColour = fill;
    }
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

std::vector<MapPolyline> KmlOverlay::buildMapPolylines(std::uint32_t colour, std::string_view prefix,
                                                       int zIndex) const {
  std::vector<MapPolyline> lines;
  lines.reserve(polylines.size());
  for (std::size_t i = 0; i < polylines.size(); ++i) {
    lines.push_back({.id = shapeId(prefix, "kml_polyline_", i),
                     .points = polylines[i],
                     .colour = colour,
                     .width = 2.0,
                     .drawingOrder = zIndex});
  }
  return lines;
}

KmlOverlay parseKmlOverlayId(std::string_view text) {
  KmlOverlay overlay;
  const std::string_view trimmed = base::trimmedText(text);
  // The prefix ends in a blank that trimming removes from a bare "kml_region", so that text goes
  // on to the command lines and is ignored there.
  if (trimmed.starts_with(kRegionPrefix)) {
    try {
      // If the reader throws, nothing is assigned, so regions and polygons stay empty and the
      // overlay carries only the error.
      overlay.regions = readKmlRegionShapes(trimmed.substr(kRegionPrefix.size()));
    } catch (const std::invalid_argument& error) {
      overlay.errors.push_back(std::string("kml_region: ") + error.what());
    }
    for (const auto& region : overlay.regions) overlay.polygons.push_back(region.outerRing);
    return overlay;
  }
  forEachCommandLine(text, [&](const std::vector<std::string>& tokens) { readCommandLine(overlay, tokens); });
  return overlay;
}

KmlOverlay simplifyKmlOverlay(const KmlOverlay& overlay) {
  // Shapes from commands are returned as they are; only region outlines are thinned.
  if (overlay.regions.empty()) return overlay;
  // The tolerance grows with the area's size: an extent of 100 km gives 2 m. Extents up to 25 km
  // stay at 0.5 m, and those from 1000 km on stay at 20 m.
  const double tolerance = std::clamp(regionExtentMetres(overlay.regions) / 50000, 0.5, 20.0);
  KmlOverlay simplified{.polylines = overlay.polylines, .errors = overlay.errors};
  for (const auto& region : overlay.regions) {
    auto outer = simplifyRing(region.outerRing, tolerance);
    // An outline with no usable result takes its whole region with it, holes included. A hole that
    // fails the same test below is dropped alone.
    if (!outer || outer->empty()) continue;
    MapPolygon kept = region;
    kept.outerRing = std::move(*outer);
    kept.holes.clear();
    for (const auto& hole : region.holes) {
      if (auto thinned = simplifyRing(hole, tolerance); thinned && !thinned->empty()) {
        kept.holes.push_back(std::move(*thinned));
      }
    }
    // The ring is copied into polygons before kept is moved from; the other way round, the copy
    // would read a moved-from ring.
    simplified.polygons.push_back(kept.outerRing);
    simplified.regions.push_back(std::move(kept));
  }
  return simplified;
}

std::optional<std::vector<GeoPoints>> footprintPolygonsOfText(std::string_view text) {
  // A cheap test that spares texts without an area command the line walk. It also matches
  // "kml_polygon_gcj", and a match inside a "#" line is sorted out by the walk.
  if (text.find("kml_polygon") == std::string_view::npos) return std::nullopt;
  if (base::trimmedText(text).starts_with(kRegionPrefix)) return std::nullopt;
  // Only area commands are a footprint, though circles also give polygons.
  KmlOverlay areas;
  forEachCommandLine(text, [&](const std::vector<std::string>& tokens) {
    if (tokens.front() == "kml_polygon" || tokens.front() == "kml_polygon_gcj") readCommandLine(areas, tokens);
  });
  // Commands that failed leave only errors in `areas`, which are discarded, so a text whose area
  // commands are all invalid has no footprint.
  if (areas.polygons.empty()) return std::nullopt;
  return std::move(areas.polygons);
}

// The map is created on the first call and handed out by reference, so a change made through one
// caller is seen by the others. The optional lets a key be stored with no overlay, which differs
// from a key that is absent.
std::map<std::string, std::optional<KmlOverlay>>& kmlOverlayCache() {
  static std::map<std::string, std::optional<KmlOverlay>> cache;
  return cache;
}

}  // namespace orvane::map
