// Fuzzes the readers of the free geocoders' answers (Photon, Nominatim, the
// 360 map service, the backend place table): each either gives none or a list
// of at most 20 candidates with non-empty titles, never-empty subtitles and
// country codes, and coordinates in range where the reader checks them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "home/search/geocoders/core/open_geocoder_replies.h"
#include "support/finding.h"

namespace {

void check(const std::optional<std::vector<orvane::home::PlaceCandidate>>& candidates, bool rangeChecked) {
  if (!candidates) return;
  if (candidates->size() > 20) orvane::fuzz::finding("more than 20 candidates");
  for (const orvane::home::PlaceCandidate& candidate : *candidates) {
    const orvane::home::PlaceResult& result = candidate.result;
    if (result.title.empty()) orvane::fuzz::finding("an empty title");
    if (result.subtitle && result.subtitle->empty()) orvane::fuzz::finding("an empty subtitle");
    if (result.countryCode && result.countryCode->empty()) orvane::fuzz::finding("an empty country code");
    if (rangeChecked && !(std::abs(result.point.latitude) <= 90 && std::abs(result.point.longitude) <= 180)) {
      orvane::fuzz::finding("a point out of range");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const nlohmann::json answer = orvane::home::decodeGeocoderReply(text, "fuzz");
    check(orvane::home::photonCandidates(answer), true);
    check(orvane::home::nominatimCandidates(answer), false);
    check(orvane::home::so360Candidates(answer), false);
    check(orvane::home::placeTableCandidates(answer), true);
  } catch (const orvane::home::GeocoderReplyError&) {
  }
  return 0;
}
