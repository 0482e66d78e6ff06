#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "map/regions/core/kml_region_set.h"
#include "map/regions/core/point_import.h"

namespace orvane::map {

// The region sets of a KML text (see the document form in
// core/kml_region_set.h); `document`, when given, is used instead of parsing
// the text. Throws XmlDocumentError naming `defaultTitle` for text that is
// not well-formed XML. Safe to run off the UI loop.
std::vector<KmlRegionSet> readKmlRegions(std::string_view defaultTitle, std::string_view text,
                                         const XmlElement* document = nullptr, bool includeLineFiles = false);

// The points and tracks of a file: GPX when the name ends in ".gpx" (case
// ignored), else KML. Throws XmlDocumentError naming the file for text that
// is not well-formed XML. Safe to run off the UI loop.
PointImport readPointImport(const std::string& fileName, std::string_view text);

}  // namespace orvane::map
