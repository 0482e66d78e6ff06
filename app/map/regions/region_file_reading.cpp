/*
 * Turns the text of a KML or GPX file into region sets, or into points and tracks. The public
 * overloads differ in where the characters come from, a text in memory or an imported document;
 * each wraps them in an XmlStreamSource and hands it to one of two local helpers, so both inputs
 * take the same parsing path.
 */
#include "map/regions/region_file_reading.h"

#include <algorithm>
#include <cctype>

#include "map/regions/core/gpx_stream_reader.h"
#include "map/regions/core/kml_stream_reader.h"
#include "map/regions/xml_stream_source.h"

namespace orvane::map {
namespace {

std::vector<KmlRegionSet> readKmlRegionsFrom(XmlStreamSource& source, std::string_view defaultTitle,
                                             bool includeLineFiles) {
  return readKmlRegions(defaultTitle, readKmlFileContent(source), includeLineFiles);
}

// The name alone chooses the reader: "Walk.GPX" is lowered to "walk.gpx" and read as GPX, while a
// name with another ending is read as KML. The lambda takes unsigned char because std::tolower is
// undefined for negative values, which the bytes of a UTF-8 name can be.
PointImport readPointImportFrom(XmlStreamSource& source, const std::string& fileName) {
  std::string lower = fileName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.ends_with(".gpx")) return readGpxPoints(fileName, source);
  KmlFileContent content = readKmlFileContent(source);
  return readKmlPoints(fileName, content);
}

}  // namespace

std::vector<KmlRegionSet> readKmlRegions(std::string_view defaultTitle, std::string_view text, bool includeLineFiles,
                                         std::string_view sourceName) {
  XmlStreamSource source(sourceName.empty() ? defaultTitle : sourceName, text);
  return readKmlRegionsFrom(source, defaultTitle, includeLineFiles);
}

std::vector<KmlRegionSet> readKmlRegions(std::string_view defaultTitle, const common::ImportedDocument& document,
                                         bool includeLineFiles, std::string_view sourceName) {
  XmlStreamSource source(sourceName.empty() ? defaultTitle : sourceName, document.read());
  return readKmlRegionsFrom(source, defaultTitle, includeLineFiles);
}

PointImport readPointImport(const std::string& fileName, std::string_view text) {
  XmlStreamSource source(fileName, text);
  return readPointImportFrom(source, fileName);
}

PointImport readPointImport(const common::ImportedDocument& document) {
  XmlStreamSource source(document.name(), document.read());
  return readPointImportFrom(source, document.name());
}

}  // namespace orvane::map
