// Fuzzes the track import front and its readers (DJI flight-log and
// trajectory CSV, JSON position reports, GPX, and the choice by content):
// the files are the user's. The first byte picks the file's extension. A file
// it cannot use may only fail with TrackImportError; every track it keeps has
// a region model or at least two samples, all with finite coordinates.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/finding.h"
#include "user_data/tracks/track_file_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr const char* kPaths[] = {"fuzz.csv", "fuzz.json", "fuzz.gpx", "fuzz"};
  const char* path = kPaths[data[0] % 4];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  using namespace orvane::user_data;
  try {
    for (const ParsedTrack& track : importTrackFile(path, text)) {
      if (!track.regionModel && track.samples.size() < 2) orvane::fuzz::finding("a track of fewer than two samples");
      for (const KmlPoint& sample : track.samples) {
        if (!std::isfinite(sample.latitude) || !std::isfinite(sample.longitude)) {
          orvane::fuzz::finding("a sample position that is no number");
        }
        if (sample.hdg && !(*sample.hdg >= 0 && *sample.hdg < 360)) orvane::fuzz::finding("a heading outside 0..<360");
      }
    }
  } catch (const TrackImportError& error) {
    if (std::string_view(error.what()).empty()) orvane::fuzz::finding("an import error without a message");
  }
  return 0;
}
