#include "map/regions/region_file_reading.h"

#include <algorithm>
#include <cctype>

#include "map/regions/core/gpx_stream_reader.h"
#include "map/regions/core/kml_stream_reader.h"
#include "map/regions/xml_stream_source.h"

namespace orvane::map {

std::vector<KmlRegionSet> readKmlRegions(std::string_view defaultTitle, std::string_view text, bool includeLineFiles,
                                         std::string_view sourceName) {
  XmlStreamSource source(sourceName.empty() ? defaultTitle : sourceName, text);
  return readKmlRegions(defaultTitle, readKmlFileContent(source), includeLineFiles);
}

PointImport readPointImport(const std::string& fileName, std::string_view text) {
  std::string lower = fileName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  XmlStreamSource source(fileName, text);
  if (lower.ends_with(".gpx")) return readGpxPoints(fileName, source);
  KmlFileContent content = readKmlFileContent(source);
  return readKmlPoints(fileName, content);
}

}  // namespace orvane::map
