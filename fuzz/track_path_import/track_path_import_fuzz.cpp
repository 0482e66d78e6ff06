// Fuzzes the path reading of GPX and KML files that the user imports as a
// path marker. The first byte picks the reader. A text that is not XML may
// only fail with TrackXmlError; a path is always named, its points have
// finite positions, and its line text and point maps can be written.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/finding.h"
#include "user_data/tracks/core/path_import.h"
#include "common/archive/core/document_reader.h"
#include "user_data/tracks/track_xml_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool gpx = data[0] % 2 == 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  using namespace orvane::user_data;
  try {
    orvane::common::TextDocumentReader document(text);
    TrackXmlStream stream(document);
    const PathImport path = gpx ? readGpxPath("fuzz.gpx", stream) : readKmlPath("fuzz.kml", stream);
    if (path.name.empty()) orvane::fuzz::finding("a path without a name");
    for (const PathImportPoint& point : path.points) {
      if (!std::isfinite(point.latitude) || !std::isfinite(point.longitude)) {
        orvane::fuzz::finding("a point position that is no number");
      }
      (void)pathPointJson(point).dump();
    }
    if (!pathLineText(path.points).starts_with("kml_linestring")) orvane::fuzz::finding("a line text of another kind");
  } catch (const TrackXmlError& error) {
    if (std::string_view(error.what()).empty()) orvane::fuzz::finding("an XML error without a message");
  }
  return 0;
}
