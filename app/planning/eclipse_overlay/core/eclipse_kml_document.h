#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "planning/eclipse_overlay/core/eclipse_overlay_shapes.h"
#include "map/regions/core/xml_element.h"

namespace orvane::planning {

// The line part of a KML style; colours are 0xAARRGGBB.
struct KmlLineStyle {
  std::optional<std::uint32_t> colour{};
  std::optional<double> width{};  // logical pixels
  friend bool operator==(const KmlLineStyle&, const KmlLineStyle&) = default;
};

// The area part of a KML style.
struct KmlPolyStyle {
  std::optional<std::uint32_t> colour{};
  bool fill = true;
  bool outline = true;
  friend bool operator==(const KmlPolyStyle&, const KmlPolyStyle&) = default;
};

// A KML style as the eclipse overlay reads it; the default has no colours,
// no width, fill and outline on.
struct KmlStyle {
  KmlLineStyle line{};
  KmlPolyStyle poly{};
  friend bool operator==(const KmlStyle&, const KmlStyle&) = default;
};

using KmlStyleTable = std::map<std::string, KmlStyle, std::less<>>;
// Style-map id to the style id of its "normal" pair.
using KmlStyleMapTable = std::map<std::string, std::string, std::less<>>;

// The colour of a KML colour text: exactly 8 hexadecimal digits (after
// trimming) in the order alpha, blue, green, red; none for anything else.
std::optional<std::uint32_t> parseKmlColor(std::string_view text);

// The points of a KML coordinates element: white-space separated
// "longitude,latitude[,altitude]" tokens; malformed or non-finite tokens and
// points outside longitudes -180..180 or latitudes -90..90 are skipped one by
// one. Empty for no element.
std::vector<common::GeoPoint> parseKmlCoordinates(const map::XmlElement* coordinates);

// The style of a "Style" element: its LineStyle colour and width, its
// PolyStyle colour, fill and outline (only the text "0" turns those off).
KmlStyle parseKmlStyle(const map::XmlElement& style);

// A placemark's style: its own inline Style, else the "#id" of its styleUrl
// through the style maps and then the styles, else the default style.
KmlStyle resolvePlacemarkStyle(const map::XmlElement& placemark, const KmlStyleTable& styles,
                               const KmlStyleMapTable& styleMaps);

// The eclipse overlay's shapes of a parsed KML document: every placemark's
// line strings (split at the antimeridian; ids "eclipse_kml_line_<n>") and
// polygons (their outer ring; ids "eclipse_kml_poly_<n>"), in document order.
EclipseOverlayShapes eclipseShapesFromKml(const map::XmlElement& document);

}  // namespace orvane::planning
