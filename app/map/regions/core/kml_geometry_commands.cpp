/*
 * Builds lines and closed rings from the tokens of shape commands, and polygons from a region
 * document's JSON. A command finds its first coordinate token with commandPointsStart, gets
 * range-checked points from parseCommandPoints, and then either appends its shapes to the caller's
 * lists or appends one error and no shape. Lines and circles are worked out on a flat local grid,
 * where a degree of longitude shrinks with the cosine of the latitude. The JSON reader reports
 * malformed input by throwing instead, and parseRegionPolygonsSafe turns that into an empty list.
 */
#include "map/regions/core/kml_geometry_commands.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "common/geo/map_datum.h"

namespace orvane::map {
namespace {

constexpr double kMetresPerDegree = 111320;
constexpr double kExtension = 800000;
constexpr std::size_t kMaximumPathPoints = 1000;

std::optional<double> numberOf(std::string_view text) {
  text = base::trimmedText(text);
  if (text.empty()) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  // from_chars, not strtod: the process locale must not turn "12.5" into 12.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole token must be a number, so "12m" gives none. from_chars accepts "inf" and "nan",
  // which the finite check turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::vector<std::string_view> splitAtCommas(std::string_view token) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto comma = token.find(',', start);
    parts.push_back(token.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

std::uint32_t colourOf(const nlohmann::json& polygon, const char* key) {
  const auto found = polygon.find(key);
  if (found == polygon.end() || !found->is_number_integer()) return 0;
  // Keeps the low 32 bits, so a colour stored as a signed number works too: -1 and 4294967295 both
  // give 0xFFFFFFFF.
  return static_cast<std::uint32_t>(found->get<std::int64_t>());
}

GeoPoints ringOf(const nlohmann::json& ring) {
  if (!ring.is_array()) throw std::invalid_argument("a ring is not a list of positions");
  GeoPoints points;
  for (const auto& position : ring) {
    if (!position.is_array() || position.size() < 2 || !position[0].is_number() || !position[1].is_number()) {
      throw std::invalid_argument("a ring position is not [longitude, latitude]");
    }
    // JSON positions put longitude first while GeoPoint takes latitude first, hence the swapped
    // indices. Values after the second are ignored.
    points.push_back({position[1].get<double>(), position[0].get<double>()});
  }
  return points;
}

}  // namespace

std::size_t commandPointsStart(const std::vector<std::string>& tokens) {
  // In "kml_linestring 3 10,45 11,46" the 3 is skipped because a comma token follows it. In
  // "kml_line 10 45 11 46" token 2 has no comma, so the 10 is read as a longitude.
  if (tokens.size() >= 3 && numberOf(tokens[1]) && tokens[2].find(',') != std::string::npos) return 2;
  return 1;
}

GeoPoints parseCommandPoints(const std::vector<std::string>& tokens, bool convert, std::size_t firstIndex,
                             std::optional<std::size_t> maximumCount) {
  std::vector<double> numbers;
  for (std::size_t i = firstIndex; i < tokens.size(); ++i) {
    const std::string_view token = base::trimmedText(tokens[i]);
    if (token.empty()) continue;
    // Both spellings feed one flat list: "10 45" and "10,45" each add 10 and then 45. A token that
    // cannot be read adds nothing.
    if (token.find(',') == std::string_view::npos) {
      if (const auto number = numberOf(token)) numbers.push_back(*number);
      continue;
    }
    const auto parts = splitAtCommas(token);
    if (parts.size() < 2) continue;
    const auto longitude = numberOf(parts[0]);
    const auto latitude = numberOf(parts[1]);
    if (!longitude || !latitude) continue;
    numbers.push_back(*longitude);
    numbers.push_back(*latitude);
  }
  GeoPoints points;
  // The i + 1 bound drops a last number that has no partner.
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
    const double longitude = numbers[i];
    const double latitude = numbers[i + 1];
    // One pair out of range discards the whole list, so the calling command reports too few
    // points. The test is made on the values as written, before any conversion.
    if (latitude < -90 || latitude > 90 || longitude < -180 || longitude > 180) return {};
    common::GeoPoint point{latitude, longitude};
    points.push_back(convert ? common::gcj02ToWgs84(point) : point);
  }
  // The cut comes after the range check, so a bad pair beyond the limit still empties the list.
  if (maximumCount && points.size() > *maximumCount) points.resize(*maximumCount);
  return points;
}

void kmlLinestringCommand(std::vector<GeoPoints>& lines, std::vector<std::string>& errors,
                          const std::vector<std::string>& tokens, bool convert) {
  auto points = parseCommandPoints(tokens, convert, commandPointsStart(tokens), kMaximumPathPoints);
  if (points.size() < 2) {
    errors.push_back(tokens.front() + " requires at least 2 points");
    return;
  }
  lines.push_back(std::move(points));
}

void kmlPolygonCommand(std::vector<GeoPoints>& polygons, std::vector<std::string>& errors,
                       const std::vector<std::string>& tokens, bool convert) {
  auto points = parseCommandPoints(tokens, convert, commandPointsStart(tokens), kMaximumPathPoints);
  if (points.size() < 3) {
    errors.push_back(tokens.front() + " requires at least 3 points");
    return;
  }
  // Closing happens after the limit is applied, so 1000 points that do not end where they began
  // become a ring of 1001.
  polygons.push_back(closeRing(std::move(points)));
}

void kmlLineCommand(std::vector<GeoPoints>& lines, std::vector<std::string>& errors,
                    const std::vector<std::string>& tokens, bool convert) {
  // Only the first two points are used, but a later pair that is out of range still empties the
  // list and leads to the error below.
  const auto points = parseCommandPoints(tokens, convert, commandPointsStart(tokens));
  if (points.size() < 2) {
    errors.push_back(tokens.front() + " requires 2 points");
    return;
  }
  lines.push_back(extendLine(points[0], points[1]));
}

void kmlCircleCommand(std::vector<GeoPoints>& polygons, std::vector<GeoPoints>& lines, std::vector<std::string>& errors,
                      const std::vector<std::string>& tokens, bool convert) {
  const auto points = parseCommandPoints(tokens, convert, commandPointsStart(tokens));
  if (points.size() < 2) {
    errors.push_back(tokens.front() + " requires a center and an edge point");
    return;
  }
  const double radius = flatDistanceMetres(points[0], points[1]);
  // Written as a negation so that a NaN radius is refused along with zero.
  if (!(radius > 0)) {
    errors.push_back(tokens.front() + " needs a non-zero radius");
    return;
  }
  // Steps of 10 degrees, plus the first point repeated to close the ring. For a circle of 100 m
  // radius the second ring, built next, lies about 22,918 m from the centre.
  polygons.push_back(circleRing(points[0], 36, radius));
  // The distance from which the circle spans half a degree, like the Sun or the Moon.
  lines.push_back(circleRing(points[0], 144, radius / std::tan(radians(0.25))));
}

GeoPoints circleRing(const common::GeoPoint& centre, int count, double radiusMetres) {
  // Metres in one degree of longitude at the centre's latitude. At 60 degrees this is 55660, so a
  // radius of 1113.2 m spans 0.02 degrees of longitude but 0.01 of latitude.
  const double m = std::abs(std::cos(radians(centre.latitude))) * kMetresPerDegree;
  // At a pole the cosine is almost zero, and dividing by it would throw the longitudes far off.
  if (m < 1e-6) return {};
  GeoPoints ring;
  for (int j = 0; j < count; ++j) {
    // Angle 0 lies due east and the angle grows towards north, so the ring runs counter-clockwise.
    const double theta = 2 * std::numbers::pi * j / count;
    ring.push_back({centre.latitude + radiusMetres / kMetresPerDegree * std::sin(theta),
                    centre.longitude + radiusMetres / m * std::cos(theta)});
  }
  return closeRing(std::move(ring));
}

GeoPoints closeRing(GeoPoints points) {
  if (!points.empty() && (std::abs(points.front().latitude - points.back().latitude) > 1e-12 ||
                          std::abs(points.front().longitude - points.back().longitude) > 1e-12)) {
    points.push_back(points.front());
  }
  return points;
}

double flatDistanceMetres(const common::GeoPoint& a, const common::GeoPoint& b) {
  // One cosine, taken at the middle latitude, serves the whole span, so the result is the same
  // with a and b exchanged.
  const double meanLatitude = (a.latitude + b.latitude) / 2;
  const double dx = (b.longitude - a.longitude) * kMetresPerDegree * std::abs(std::cos(radians(meanLatitude)));
  const double dy = (b.latitude - a.latitude) * kMetresPerDegree;
  return std::sqrt(dx * dx + dy * dy);
}

GeoPoints extendLine(const common::GeoPoint& a, const common::GeoPoint& b) {
  const double m = std::abs(std::cos(radians((a.latitude + b.latitude) / 2))) * kMetresPerDegree;
  if (m < 1e-6) return {a, b};
  const double dx = (b.longitude - a.longitude) * m;
  const double dy = (b.latitude - a.latitude) * kMetresPerDegree;
  const double g = std::sqrt(dx * dx + dy * dy);
  if (g == 0) return {a, b};
  // dx / g and dy / g give the direction as a unit vector in metres, and the divisors turn metres
  // back into degrees. From longitude 0 to 1 on the equator, 800 km is about 7.19 degrees, so the
  // ends land near -7.19 and 8.19.
  const common::GeoPoint back{a.latitude - dy / g * kExtension / kMetresPerDegree, a.longitude - dx / g * kExtension / m};
  const common::GeoPoint ahead{a.latitude + dy / g * (g + kExtension) / kMetresPerDegree,
                               a.longitude + dx / g * (g + kExtension) / m};
  return {back, a, b, ahead};
}

std::vector<MapPolygon> readKmlRegionShapes(std::string_view text) {
  nlohmann::json document;
  try {
    document = base::parseJson(text);
  } catch (const nlohmann::json::exception& error) {
    // Rethrown as the type used for the other format errors, so callers need to catch only
    // std::invalid_argument.
    throw std::invalid_argument(std::string("the region document is not JSON: ") + error.what());
  }
  if (!document.is_object()) throw std::invalid_argument("the region document is not a JSON object");
  const auto datum = document.find("datum");
  // A datum that is not a string also compares unequal and gives no polygons. This comes before
  // the polygons are looked at, so faults in them go unreported for another datum.
  if (datum == document.end() || *datum != "WGS84") return {};
  const auto polygons = document.find("polygons");
  if (polygons == document.end()) return {};
  if (!polygons->is_array()) throw std::invalid_argument("the region document's polygons are not a list");
  std::vector<MapPolygon> shapes;
  for (const auto& polygon : *polygons) {
    if (!polygon.is_object()) throw std::invalid_argument("a region polygon is not an object");
    MapPolygon shape;
    const auto rings = polygon.find("rings");
    if (rings != polygon.end()) {
      if (!rings->is_array()) throw std::invalid_argument("a region polygon's rings are not a list");
      for (std::size_t i = 0; i < rings->size(); ++i) {
        auto ring = ringOf((*rings)[i]);
        // The first ring is the outline and later ones are holes. A polygon without rings is still
        // added, with an empty outline.
        if (i == 0) {
          shape.outerRing = std::move(ring);
        } else {
          shape.holes.push_back(std::move(ring));
        }
      }
    }
    shape.strokeColour = colourOf(polygon, "stroke");
    shape.fillColour = colourOf(polygon, "fill");
    const auto width = polygon.find("width");
    shape.strokeWidth = width != polygon.end() && width->is_number() ? width->get<double>() : 1;
    shape.drawingOrder = 0;
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

std::vector<MapPolygon> parseRegionPolygonsSafe(std::string_view text) {
  // 11 is the length of "kml_region " with its blank.
  if (text.starts_with("kml_region ")) text.remove_prefix(11);
  try {
    return readKmlRegionShapes(text);
  } catch (const std::invalid_argument&) {
    return {};
  }
}

std::optional<std::uint32_t> regionFillStartColour(std::optional<std::int64_t> trackFill,
                                                   const std::vector<MapPolygon>& polygons) {
  // Checked first, so a track's own fill is not offered when there is nothing to fill.
  if (polygons.empty()) return std::nullopt;
  if (trackFill) return static_cast<std::uint32_t>(*trackFill);
  return polygons.front().fillColour;
}

}  // namespace orvane::map
