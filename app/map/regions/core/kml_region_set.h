#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "map/overlays/core/map_shapes.h"
#include "map/regions/core/kml_stream_reader.h"

namespace orvane::map {

// The filled regions of one KML Placemark: one polygon per Polygon element,
// never empty. Polygon ids are "kml_region_" and the polygon's index within
// the Placemark (they repeat across Placemarks).
struct KmlRegionSet {
  std::string title{};
  std::vector<MapPolygon> polygons{};

  friend bool operator==(const KmlRegionSet&, const KmlRegionSet&) = default;
};

// The region sets of a KML file, in Placemark order, each titled by its
// Placemark's name or else `defaultTitle`, drawn with the Placemark's style
// (stroke, width and fill; an outline or fill of "0" turns it off). A
// document holding any LineString or Track is a track file and gives none,
// unless `includeLineFiles` is set.
std::vector<KmlRegionSet> readKmlRegions(std::string_view defaultTitle, const KmlFileContent& content,
                                         bool includeLineFiles = false);

}  // namespace orvane::map
