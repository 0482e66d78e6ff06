// Fuzzes the KML track reader over the XML document reader: the files are
// the user's. Text that is not well-formed XML may only fail with
// TrackXmlError; every track read has samples with finite coordinates,
// headings in 0..<360, no segment start on its first sample, and a title.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "support/finding.h"
#include "user_data/tracks/core/kml_track_reader.h"
#include "common/archive/core/document_reader.h"
#include "user_data/tracks/track_xml_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace orvane::user_data;
  std::vector<ParsedTrack> tracks;
  try {
    orvane::common::TextDocumentReader document(text);
    TrackXmlStream stream(document);
    tracks = readKmlTracks("fuzz.kml", stream);
  } catch (const TrackXmlError& error) {
    if (std::string_view(error.what()).empty()) orvane::fuzz::finding("an XML error without a message");
    return 0;
  }
  for (const ParsedTrack& track : tracks) {
    if (track.title.empty() || track.title.front() == '\0') orvane::fuzz::finding("a track without a shown title");
    if (!track.samples.empty() && track.samples.front().seg) orvane::fuzz::finding("a segment start on the first sample");
    for (const KmlPoint& sample : track.samples) {
      if (!std::isfinite(sample.latitude) || !std::isfinite(sample.longitude)) {
        orvane::fuzz::finding("a sample position that is no number");
      }
      if (sample.hdg && !(*sample.hdg >= 0 && *sample.hdg < 360)) orvane::fuzz::finding("a heading outside 0..<360");
    }
    if (track.spanDurationMicroseconds && *track.spanDurationMicroseconds <= 0) {
      orvane::fuzz::finding("a time span that does not go forward");
    }
  }
  return 0;
}
