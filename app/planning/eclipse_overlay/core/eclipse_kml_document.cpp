/*
 * Turns a parsed KML tree into map lines and polygons in two passes. The first pass collects the
 * shared styles and style maps into tables by id; the second walks the placemarks, resolves one
 * style for each and applies it to all the placemark's lines and polygons. The tables must be
 * complete before the second pass, since a placemark is matched only against what they hold.
 * Unreadable input is dropped in small pieces, a coordinate token, a line or a polygon at a time,
 * and the rest is still drawn.
 */
#include "planning/eclipse_overlay/core/eclipse_kml_document.h"

#include <charconv>
#include <cmath>

#include "planning/eclipse_overlay/core/antimeridian_split.h"

namespace orvane::planning {
namespace {

using common::GeoPoint;

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// White with alpha 0x22, which is 34 of 255 or about 13 % opaque, so the map shows through an area
// without a colour of its own.
constexpr std::uint32_t kDefaultPolygonFill = 0x22FFFFFFu;
constexpr double kDefaultLineWidth = 2;
constexpr double kDefaultOutlineWidth = 1;

// Compares characters directly, so the result does not depend on the locale, and bytes of
// non-ASCII text, which may be negative as `char`, are handled like any other.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Returns a view into the caller's text, which must outlive the result.
std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// A finite decimal number filling the whole text (a leading "+" allowed).
std::optional<double> parseNumber(std::string_view text) {
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars stops at the first character it cannot use, so the end check is what rejects
  // "12abc". It also reads "inf" and "nan", which the finite check rejects.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The trimmed text of the first direct child, empty when there is none.
std::string childText(const map::XmlElement& element, std::string_view name) {
  const map::XmlElement* child = map::firstKmlChild(&element, name);
  return child ? std::string(trim(child->textContent())) : std::string();
}

// A missing element gives none, so the caller can keep its default; an element that is present but
// empty counts as on.
std::optional<bool> switchValue(const map::XmlElement& style, std::string_view name) {
  if (!map::firstKmlChild(&style, name)) return std::nullopt;
  return childText(style, name) != "0";
}

// Prefers the ring inside the outer boundary and otherwise takes the first LinearRing at any
// depth, so a polygon whose ring is not wrapped as expected is still read.
const map::XmlElement* polygonRing(const map::XmlElement& polygon) {
  if (const map::XmlElement* ring = map::firstKmlChild(map::firstKmlChild(&polygon, "outerBoundaryIs"), "LinearRing")) return ring;
  const std::vector<const map::XmlElement*> rings = map::kmlDescendants(polygon, "LinearRing");
  return rings.empty() ? nullptr : rings.front();
}

}  // namespace

std::optional<std::uint32_t> parseKmlColor(std::string_view text) {
  text = trim(text);
  if (text.size() != 8) return std::nullopt;
  // One byte for each digit pair, in text order. "7f0000ff" gives 7f, 00, 00, ff; the last pair
  // moves to the red place, so the result is 0x7FFF0000, a half-transparent red.
  std::uint32_t pairs[4] = {};
  for (int i = 0; i < 4; ++i) {
    const auto high = hexDigit(text[2 * i]);
    const auto low = hexDigit(text[2 * i + 1]);
    if (!high || !low) return std::nullopt;
    pairs[i] = static_cast<std::uint32_t>(*high * 16 + *low);
  }
  // KML writes alpha, blue, green, red.
  return pairs[0] << 24 | pairs[3] << 16 | pairs[2] << 8 | pairs[1];
}

std::vector<GeoPoint> parseKmlCoordinates(const map::XmlElement* coordinates) {
  std::vector<GeoPoint> points;
  if (!coordinates) return points;
  const std::string content = coordinates->textContent();
  std::string_view rest = trim(content);
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && !isSpace(rest[end])) ++end;
    // The token is cut off and the remaining text advanced before any check, so each `continue`
    // below goes on to the next token instead of reading the same one forever.
    const std::string_view token = rest.substr(0, end);
    rest.remove_prefix(end);
    while (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);

    const std::size_t firstComma = token.find(',');
    if (firstComma == std::string_view::npos) continue;
    // A second comma ends the latitude and the altitude after it is ignored. In "10.5,45,0" the
    // commas are at 4 and 7, so the latitude is the 7 - 4 - 1 = 2 characters "45".
    const std::size_t secondComma = token.find(',', firstComma + 1);
    const auto longitude = parseNumber(token.substr(0, firstComma));
    const auto latitude = parseNumber(token.substr(
        firstComma + 1, secondComma == std::string_view::npos ? std::string_view::npos : secondComma - firstComma - 1));
    // KML longitudes run from -180 to 180 and latitudes from -90 to 90, with
    // no wrap: a point outside them is as unreadable as a malformed number.
    if (!longitude || !latitude || std::abs(*longitude) > 180 || std::abs(*latitude) > 90) continue;
    // KML writes the longitude first, while GeoPoint takes the latitude first.
    points.push_back({*latitude, *longitude});
  }
  return points;
}

KmlStyle parseKmlStyle(const map::XmlElement& style) {
  KmlStyle parsed;
  if (const map::XmlElement* line = map::firstKmlChild(&style, "LineStyle")) {
    // An unreadable colour stays unset here; the default is chosen only when a shape is made,
    // because lines and areas have different ones.
    parsed.line.colour = parseKmlColor(childText(*line, "color"));
    if (const auto width = parseNumber(childText(*line, "width"))) parsed.line.width = width;
  }
  if (const map::XmlElement* poly = map::firstKmlChild(&style, "PolyStyle")) {
    parsed.poly.colour = parseKmlColor(childText(*poly, "color"));
    if (const auto fill = switchValue(*poly, "fill")) parsed.poly.fill = *fill;
    if (const auto outline = switchValue(*poly, "outline")) parsed.poly.outline = *outline;
  }
  return parsed;
}

KmlStyle resolvePlacemarkStyle(const map::XmlElement& placemark, const KmlStyleTable& styles,
                               const KmlStyleMapTable& styleMaps) {
  // An inline style wins as a whole: nothing it leaves out is filled in from the styleUrl.
  if (const map::XmlElement* inlineStyle = map::firstKmlChild(&placemark, "Style")) return parseKmlStyle(*inlineStyle);
  const std::string url = childText(placemark, "styleUrl");
  if (!url.starts_with('#')) return {};
  std::string id = url.substr(1);
  // With "#a", a map entry from "a" to "b" leads to style "b"; without that entry "a" itself is
  // looked up as a style. The map is consulted once, so a target that is itself a map is not
  // followed further.
  if (const auto mapped = styleMaps.find(id); mapped != styleMaps.end()) id = mapped->second;
  if (const auto style = styles.find(id); style != styles.end()) return style->second;
  return {};
}

EclipseOverlayShapes eclipseShapesFromKml(const map::XmlElement& document) {
  KmlStyleTable styles;
  for (const map::XmlElement* style : map::kmlDescendants(document, "Style")) {
    // The search also meets the inline styles of placemarks; those without an id cannot be
    // referred to and are left out. A later style with the same id replaces the earlier one.
    if (const std::string* id = style->attribute("id")) styles[*id] = parseKmlStyle(*style);
  }
  KmlStyleMapTable styleMaps;
  for (const map::XmlElement* styleMap : map::kmlDescendants(document, "StyleMap")) {
    const std::string* id = styleMap->attribute("id");
    if (!id) continue;
    for (const map::XmlElement* pair : map::kmlDescendants(*styleMap, "Pair")) {
      // Only the normal look is kept, and if a map has several such pairs the last one stands.
      if (childText(*pair, "key") != "normal") continue;
      std::string target = childText(*pair, "styleUrl");
      // The style table is keyed by bare ids, so the "#" has to go for the lookup to match.
      if (target.starts_with('#')) target.erase(0, 1);
      styleMaps[*id] = std::move(target);
    }
  }

  EclipseOverlayShapes shapes;
  for (const map::XmlElement* placemark : map::kmlDescendants(document, "Placemark")) {
    const KmlStyle style = resolvePlacemarkStyle(*placemark, styles, styleMaps);
    for (const map::XmlElement* lineString : map::kmlDescendants(*placemark, "LineString")) {
      const std::vector<GeoPoint> points = parseKmlCoordinates(map::firstKmlChild(lineString, "coordinates"));
      if (points.size() < 2) continue;
      for (std::vector<GeoPoint>& run : splitPathAtAntimeridian(points)) {
        if (run.size() < 2) continue;
        // The number counts lines over the whole document, not per placemark. If the first line is
        // split in two, its runs become 0 and 1 and the next line starts at 2.
        shapes.polylines.push_back({.id = "eclipse_kml_line_" + std::to_string(shapes.polylines.size()),
                                    .points = std::move(run),
                                    .colour = style.line.colour.value_or(kOpaqueWhite),
                                    .width = style.line.width.value_or(kDefaultLineWidth),
                                    .drawingOrder = 1});
      }
    }
    for (const map::XmlElement* polygon : map::kmlDescendants(*placemark, "Polygon")) {
      const map::XmlElement* ring = polygonRing(*polygon);
      // Unlike a line, the ring is not split at the antimeridian; it is kept as read, with a
      // repeated closing point if the file has one.
      std::vector<GeoPoint> points = parseKmlCoordinates(ring ? map::firstKmlChild(ring, "coordinates") : nullptr);
      if (points.size() < 3) continue;
      map::MapPolygon shape;
      shape.id = "eclipse_kml_poly_" + std::to_string(shapes.polygons.size());
      shape.outerRing = std::move(points);
      shape.strokeColour = style.line.colour.value_or(kOpaqueWhite);
      // KML draws a polygon's outline with the LineStyle, hence the line's width and colour. An
      // outline switched off becomes width 0, and a fill switched off becomes colour 0, which is
      // fully transparent.
      shape.strokeWidth = style.poly.outline ? style.line.width.value_or(kDefaultOutlineWidth) : 0;
      shape.fillColour = style.poly.fill ? style.poly.colour.value_or(kDefaultPolygonFill) : 0;
      shape.drawingOrder = 0;
      shapes.polygons.push_back(std::move(shape));
    }
  }
  return shapes;
}

}  // namespace orvane::planning
