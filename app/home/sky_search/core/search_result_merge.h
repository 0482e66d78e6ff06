#pragma once

#include <vector>

#include "common/sky/core/sky_framing.h"
#include "home/sky_search/core/sky_search_result.h"

namespace orvane::home {

// The windows in order of their starts, those that overlap or follow one
// another within 2 s joined into one: the first one's label, the earliest
// start, the latest end, and the best moment closer to the framing's centre
// (the earlier window's on a tie). framing: the search's own, not shrunk.
std::vector<SkySearchResult> mergeSearchResults(const common::SkyFraming& framing, std::vector<SkySearchResult> results);

}  // namespace orvane::home
