#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/archive/imported_document.h"
#include "map/regions/core/kml_region_set.h"
#include "map/regions/core/point_import.h"

namespace orvane::map {

// The region sets of a KML text (see core/kml_region_set.h), read as a
// stream: memory holds the regions, never a tree of the document. Throws
// XmlDocumentError naming `sourceName` (`defaultTitle` when empty) for text
// that is not well-formed XML. Safe to run off the UI loop.
std::vector<KmlRegionSet> readKmlRegions(std::string_view defaultTitle, std::string_view text,
                                         bool includeLineFiles = false, std::string_view sourceName = {});

// As above, read from the document as it comes (see
// common::ImportedDocument); a failing read passes its ImportedDocumentError
// through.
std::vector<KmlRegionSet> readKmlRegions(std::string_view defaultTitle, const common::ImportedDocument& document,
                                         bool includeLineFiles = false, std::string_view sourceName = {});

// The points and tracks of a file: GPX when the name ends in ".gpx" (case
// ignored), else KML, read as a stream. Throws XmlDocumentError naming the
// file for text that is not well-formed XML. Safe to run off the UI loop.
PointImport readPointImport(const std::string& fileName, std::string_view text);
// As above, for the document of that name read as it comes.
PointImport readPointImport(const common::ImportedDocument& document);

}  // namespace orvane::map
