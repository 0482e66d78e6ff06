// Fuzzes the point import of a GPX or KML file (waypoints, Point placemarks
// and the tracks beside them), which runs on files the user opens on the home
// map. Malformed text may only fail with XmlDocumentError, and every point it
// gives lies on the globe.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "map/regions/region_file_reading.h"
#include "map/regions/xml_document_reader.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace orvane::map;
  for (const char* name : {"fuzz.gpx", "fuzz.kml"}) {
    try {
      const PointImport import = readPointImport(name, text);
      for (const ImportedPoint& point : import.points) {
        if (!(std::abs(point.point.latitude) <= 90 && std::abs(point.point.longitude) <= 180)) {
          orvane::fuzz::finding("a point off the globe");
        }
      }
      hasImportableContent(import);
    } catch (const XmlDocumentError&) {
      // Refused with a message naming the file: the expected outcome for bad text.
    }
  }
  return 0;
}
