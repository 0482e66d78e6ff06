#include "home/sky_search/core/search_result_merge.h"

#include <algorithm>
#include <cstdint>

namespace orvane::home {
namespace {

// Windows found in neighbouring steps meet at the step boundary up to the
// bisection's resolution; a gap of up to 2 s is the same window.
constexpr std::int64_t kJoinGapMicroseconds = 2'000'001;

std::int64_t micros(const base::ZonedDateTime& t) { return t.microsecondsSinceEpoch(); }

}  // namespace

std::vector<SkySearchResult> mergeSearchResults(const common::SkyFraming& framing, std::vector<SkySearchResult> results) {
  std::stable_sort(results.begin(), results.end(),
                   [](const SkySearchResult& a, const SkySearchResult& b) { return micros(a.start) < micros(b.start); });
  std::vector<SkySearchResult> kept;
  for (SkySearchResult& r : results) {
    if (kept.empty() || micros(r.start) - micros(kept.back().end) >= kJoinGapMicroseconds) {
      kept.push_back(std::move(r));
      continue;
    }
    SkySearchResult& k = kept.back();
    if (micros(r.end) > micros(k.end)) k.end = r.end;
    // Sorted by start, so k already has the earlier start.
    const double kDistance = common::angularDistance(framing.centre(), k.bestDirection());
    const double rDistance = common::angularDistance(framing.centre(), r.bestDirection());
    if (rDistance < kDistance) {
      k.bestTime = r.bestTime;
      k.bestAzimuth = r.bestAzimuth;
      k.bestAltitude = r.bestAltitude;
    }
  }
  return kept;
}

}  // namespace orvane::home
