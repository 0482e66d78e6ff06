#include "map/regions/core/kml_region_set.h"

#include <cmath>

#include "map/regions/core/kml_coordinates.h"
#include "map/regions/core/kml_style_tables.h"

namespace orvane::map {
namespace {

std::optional<std::string> childText(const XmlElement* element, std::string_view name) {
  if (element == nullptr) return std::nullopt;
  const XmlElement* child = firstKmlChild(element, name);
  if (child == nullptr) return std::nullopt;
  return child->textContent();
}

double strokeWidthOf(const XmlElement* lineStyle) {
  const auto text = childText(lineStyle, "width");
  if (!text) return 1;
  const auto width = parseKmlNumber(*text);
  if (!width || !std::isfinite(*width) || *width < 0) return 1;
  return *width;
}

}  // namespace

std::vector<KmlRegionSet> readKmlRegions(std::string_view defaultTitle, const XmlElement& document,
                                         bool includeLineFiles) {
  if (!includeLineFiles && hasKmlDescendant(document, {"LineString", "Track"})) return {};
  const KmlStyleTables tables = buildKmlStyleTables(document);
  std::vector<KmlRegionSet> sets;
  for (const XmlElement* placemark : kmlDescendants(document, "Placemark")) {
    const XmlElement* style = resolveKmlStyle(*placemark, tables);
    const XmlElement* lineStyle = firstKmlChild(style, "LineStyle");
    const XmlElement* polyStyle = firstKmlChild(style, "PolyStyle");
    const auto strokeText = childText(lineStyle, "color");
    const auto fillText = childText(polyStyle, "color");
    const std::uint32_t stroke = parseKmlColor(strokeText ? std::optional<std::string_view>(*strokeText) : std::nullopt,
                                               kKmlDefaultStroke);
    const std::uint32_t fill =
        parseKmlColor(fillText ? std::optional<std::string_view>(*fillText) : std::nullopt, kKmlDefaultFill);
    const double width = strokeWidthOf(lineStyle);
    const bool noOutline = childText(polyStyle, "outline") == std::optional<std::string>("0");
    const bool noFill = childText(polyStyle, "fill") == std::optional<std::string>("0");

    KmlRegionSet set;
    for (const XmlElement* polygon : kmlDescendants(*placemark, "Polygon")) {
      auto outer = parseKmlRing(firstKmlChild(polygon, "outerBoundaryIs"), false);
      if (outer.size() < 4) continue;
      MapPolygon shape;
      shape.id = "kml_region_" + std::to_string(set.polygons.size());
      shape.outerRing = std::move(outer);
      shape.strokeColour = noOutline ? 0u : stroke;
      shape.strokeWidth = width;
      shape.fillColour = noFill ? 0u : fill;
      shape.drawingOrder = 0;
      for (const XmlElement& boundary : polygon->children) {
        if (boundary.name != "innerBoundaryIs") continue;
        auto hole = parseKmlRing(&boundary, true);
        if (hole.size() >= 4) shape.holes.push_back(std::move(hole));
      }
      set.polygons.push_back(std::move(shape));
    }
    if (set.polygons.empty()) continue;
    set.title = readXmlChildText(*placemark, "name").value_or(std::string(defaultTitle));
    sets.push_back(std::move(set));
  }
  return sets;
}

}  // namespace orvane::map
