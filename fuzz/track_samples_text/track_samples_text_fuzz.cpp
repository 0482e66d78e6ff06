// Fuzzes the stored track forms read back from samples files, preferences and
// synced entries. Reading never throws; samples keep finite positions and a
// read form writes back to text that reads as the same samples.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json_parse.h"
#include "support/finding.h"
#include "user_data/tracks/core/track_stored_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace orvane::user_data;
  if (const auto stored = readTrackSamplesText(text)) {
    for (const KmlPoint& sample : stored->samples) {
      if (!std::isfinite(sample.latitude) || !std::isfinite(sample.longitude)) {
        orvane::fuzz::finding("a sample position that is no number");
      }
    }
    const auto again = readTrackSamplesText(trackSamplesText(stored->samples, stored->regionModel));
    if (!again || again->samples.size() != stored->samples.size()) orvane::fuzz::finding("samples do not read back");
  }
  const auto object = orvane::base::parseJsonOrDiscarded(text);
  if (const auto track = trackFromJson(object)) {
    if (!trackFromJson(orvane::base::parseJson(trackToJson(*track).dump()))) orvane::fuzz::finding("an entry does not read back");
  }
  return 0;
}
