// Fuzzes the synced track item's document with its compact samples ("s"):
// the text comes from the backend and other devices. Reading never throws;
// every sample kept has a finite position and a mode of the three, and a kept
// sample written compactly again reads back as itself; a read track written
// as an item payload again reads back as the same track, so that the
// reconciliation recognises the payload it uploads.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/finding.h"
#include "user_data/items/track_from_item.h"
#include "user_data/tracks/core/track_compact_samples.h"
#include "user_data/tracks/core/track_item_payload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace orvane::user_data;
  const auto stored = decodeTrackDocument("fuzz", text);
  if (!stored) return 0;
  for (const KmlPoint& sample : stored->track.samples) {
    if (!std::isfinite(sample.latitude) || !std::isfinite(sample.longitude)) {
      orvane::fuzz::finding("a sample position that is no number");
    }
    if (static_cast<int>(sample.altitudeMode) < 0 || static_cast<int>(sample.altitudeMode) > 2) {
      orvane::fuzz::finding("an altitude mode outside the three");
    }
    if (sample.seg || sample.gimbalHdg || sample.gimbalPitch) orvane::fuzz::finding("a value the form does not carry");
    if (decodeTrackSample(compactTrackSample(sample)) != sample) orvane::fuzz::finding("a sample does not read back");
  }
  Track track = stored->track;
  const std::vector<KmlPoint> samples = std::move(track.samples);
  track.samples.clear();
  const std::string payload = trackItemPayload(track, samples, stored->regionModel);
  const auto again = decodeTrackDocument("fuzz", payload);
  if (!again || again->track != stored->track || again->regionModel != stored->regionModel) {
    orvane::fuzz::finding("an item payload does not read back as its track");
  }
  return 0;
}
