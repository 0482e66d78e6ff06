/*
 * Converts the polygons of each Placemark into map shapes that carry their final colours and
 * width, so that drawing needs no KML style rules. Style values arrive as text and are parsed once
 * per Placemark, then applied to all of its polygons.
 */
#include "map/regions/core/kml_region_set.h"

#include <cmath>

#include "map/regions/core/kml_coordinates.h"

namespace orvane::map {
namespace {

// The view points into the caller's string, so the optional passed in must outlive its use.
std::optional<std::string_view> viewOf(const std::optional<std::string>& text) {
  return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

// A width that is absent, unreadable, infinite or negative becomes 1, while 0 is kept.
double strokeWidthOf(const KmlStyleValues& style) {
  if (!style.strokeWidth) return 1;
  const auto width = parseKmlNumber(*style.strokeWidth);
  if (!width || !std::isfinite(*width) || *width < 0) return 1;
  return *width;
}

}  // namespace

std::vector<KmlRegionSet> readKmlRegions(std::string_view defaultTitle, const KmlFileContent& content,
                                         bool includeLineFiles) {
  if (!includeLineFiles && content.hasLines) return {};
  std::vector<KmlRegionSet> sets;
  for (const KmlPlacemarkContent& placemark : content.placemarks) {
    const KmlStyleValues& style = placemark.style;
    const std::uint32_t stroke = parseKmlColor(viewOf(style.strokeColor), kKmlDefaultStroke);
    const std::uint32_t fill = parseKmlColor(viewOf(style.fillColor), kKmlDefaultFill);
    const double width = strokeWidthOf(style);
    const bool noOutline = style.outline == std::optional<std::string>("0");
    const bool noFill = style.fill == std::optional<std::string>("0");

    KmlRegionSet set;
    for (const KmlPolygonRings& polygon : placemark.polygons) {
      MapPolygon shape;
      // The size before the push is this polygon's index, so ids start at 0 in each set.
      shape.id = "kml_region_" + std::to_string(set.polygons.size());
      shape.outerRing = polygon.outer;
      // Colour 0 has no alpha, so the line is invisible while its width stays as read.
      shape.strokeColour = noOutline ? 0u : stroke;
      shape.strokeWidth = width;
      shape.fillColour = noFill ? 0u : fill;
      shape.drawingOrder = 0;
      shape.holes = polygon.holes;
      set.polygons.push_back(std::move(shape));
    }
    // Placemarks with only points or lines end here, which keeps every returned set non-empty.
    if (set.polygons.empty()) continue;
    set.title = placemark.name.value_or(std::string(defaultTitle));
    sets.push_back(std::move(set));
  }
  return sets;
}

}  // namespace orvane::map
