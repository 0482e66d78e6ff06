#include "map/regions/region_file_reading.h"

#include <algorithm>
#include <cctype>

#include "map/regions/xml_document_reader.h"

namespace orvane::map {

std::vector<KmlRegionSet> readKmlRegions(std::string_view defaultTitle, std::string_view text,
                                         const XmlElement* document, bool includeLineFiles) {
  if (document != nullptr) return readKmlRegions(defaultTitle, *document, includeLineFiles);
  const XmlElement parsed = readXmlDocument(defaultTitle, text);
  return readKmlRegions(defaultTitle, parsed, includeLineFiles);
}

PointImport readPointImport(const std::string& fileName, std::string_view text) {
  std::string lower = fileName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const XmlElement document = readXmlDocument(fileName, text);
  return lower.ends_with(".gpx") ? readGpxPoints(fileName, document) : readKmlPoints(fileName, document);
}

}  // namespace orvane::map
