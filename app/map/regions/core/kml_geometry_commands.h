#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

// The shape commands a marker's geometry text holds, one per line:
// "kml_linestring"/"kml_polyline", "kml_polygon", "kml_line" and "kml_circle",
// each with coordinates in GCJ-02 (converted to WGS-84) or, with the suffix
// "_gcj", taken as they are. Each command appends its point lists or one
// error message that starts with the command word.

using GeoPoints = std::vector<common::GeoPoint>;

// Points of a command's tokens: "lon,lat[,alt]" tokens or plain numbers read
// in (longitude, latitude) pairs, from token 1 (token 2 when token 1 is a
// number, such as a width, and token 2 holds a comma). Empty when any pair is
// out of range; at most `maximumCount` points when given.
GeoPoints parseCommandPoints(const std::vector<std::string>& tokens, bool convert, std::size_t firstIndex,
                             std::optional<std::size_t> maximumCount = std::nullopt);
// The first coordinate token index of a command line (see parseCommandPoints).
std::size_t commandPointsStart(const std::vector<std::string>& tokens);

void kmlLinestringCommand(std::vector<GeoPoints>& lines, std::vector<std::string>& errors,
                          const std::vector<std::string>& tokens, bool convert);
void kmlPolygonCommand(std::vector<GeoPoints>& polygons, std::vector<std::string>& errors,
                       const std::vector<std::string>& tokens, bool convert);
// The line through the first two points, reaching 800 km beyond each.
void kmlLineCommand(std::vector<GeoPoints>& lines, std::vector<std::string>& errors,
                    const std::vector<std::string>& tokens, bool convert);
// The circle around the first point through the second (36 points), and the
// ring from which that circle spans half a degree (144 points) as a line.
void kmlCircleCommand(std::vector<GeoPoints>& polygons, std::vector<GeoPoints>& lines, std::vector<std::string>& errors,
                      const std::vector<std::string>& tokens, bool convert);

// `count` points at `radiusMetres` around `centre` (flat-earth degrees),
// closed; empty at a pole.
GeoPoints circleRing(const common::GeoPoint& centre, int count, double radiusMetres);
// The points with the first appended when the last differs from it by more
// than 1e-12 degrees in latitude or longitude.
GeoPoints closeRing(GeoPoints points);
// Metres between two points on a local flat projection.
double flatDistanceMetres(const common::GeoPoint& a, const common::GeoPoint& b);
// Four points: A moved 800 km back, A, B, and A moved 800 km beyond B; just
// A, B when the direction cannot be found.
GeoPoints extendLine(const common::GeoPoint& a, const common::GeoPoint& b);

// The polygons of a region document's JSON text (after "kml_region "): none
// unless its "datum" is "WGS84". Throws std::invalid_argument for text that
// is not a JSON object or whose polygons are not in the document's shape.
std::vector<MapPolygon> readKmlRegionShapes(std::string_view text);

// The polygons of a region document ("kml_region " and its JSON, or the JSON
// alone); a document that cannot be read counts as no polygons.
std::vector<MapPolygon> parseRegionPolygonsSafe(std::string_view text);

// The colour a region track's fill picker starts from: the track's own fill
// when set, else the first polygon's fill; none without polygons.
std::optional<std::uint32_t> regionFillStartColour(std::optional<std::int64_t> trackFill,
                                                   const std::vector<MapPolygon>& polygons);

}  // namespace orvane::map
