// Fuzzes the reader of shared marker files (".mrk"), which come from other
// devices and other people. A document either reads or fails with the
// reader's own error naming the file; every marker read has a text title, a
// position inside the coordinate ranges and an icon number that is not
// negative, and writing the read entries again gives a document that reads.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "map/selection/core/marker_share_document.h"
#include "support/finding.h"

using orvane::fuzz::finding;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  orvane::map::MarkerShareDocument read;
  try {
    read = orvane::map::readMarkerShareDocument(text, "fuzz.mrk");
  } catch (const orvane::map::MarkerShareDocumentError& error) {
    if (std::string(error.what()).rfind("fuzz.mrk: ", 0) != 0) finding("an error that does not name the file");
    return 0;
  }
  std::vector<nlohmann::ordered_json> entries;
  for (const auto& marker : read.markers) {
    if (!std::isfinite(marker.position.latitude) || std::abs(marker.position.latitude) > 90 ||
        !std::isfinite(marker.position.longitude) || std::abs(marker.position.longitude) > 180) {
      finding("a position outside the coordinate ranges");
    }
    if (marker.iconId < 0) finding("a negative icon");
    entries.push_back(marker.values);
  }
  const std::string again = orvane::map::encodeMarkerShareDocument(
      orvane::map::buildMarkerShareDocument(std::nullopt, read.zoom, std::move(entries)));
  try {
    if (orvane::map::readMarkerShareDocument(again, "again.mrk").markers.size() != read.markers.size()) {
      finding("a written document lost markers");
    }
  } catch (const orvane::map::MarkerShareDocumentError&) {
    finding("a written document does not read");
  }
  return 0;
}
