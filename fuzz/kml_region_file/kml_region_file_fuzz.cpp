// Fuzzes the reading of a KML region file (the streaming XML reader, then the
// region sets with their styles and rings) and the compact text of each set,
// which run on files the user opens on the home map. Malformed text may only
// fail with XmlDocumentError; every set it gives has polygons with closed
// rings of at least 4 points, and its compact text starts as promised.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "map/regions/core/kml_region_geometry.h"
#include "map/regions/core/kml_region_text.h"
#include "map/regions/region_file_reading.h"
#include "map/regions/xml_document_reader.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace orvane::map;
  try {
    for (bool lines : {false, true}) {
      for (const KmlRegionSet& set : readKmlRegions("fuzz.kml", text, lines)) {
        if (set.polygons.empty()) orvane::fuzz::finding("a region set without polygons");
        for (const MapPolygon& polygon : set.polygons) {
          const auto& ring = polygon.outerRing;
          if (ring.size() < 4 || !(ring.front() == ring.back())) orvane::fuzz::finding("an open outer ring");
          simplifyRing(ring, 10);
        }
        if (!encodeKmlRegionSet(set).starts_with(kKmlRegionTextPrefix)) orvane::fuzz::finding("a bad compact text");
        kmlRegionFitZoom(set);
        kmlRegionCenter(set);
      }
    }
  } catch (const XmlDocumentError&) {
    // Refused with a message naming the file: the expected outcome for bad text.
  }
  return 0;
}
