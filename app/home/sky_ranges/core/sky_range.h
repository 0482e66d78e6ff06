#pragma once

#include <optional>
#include <vector>

#include "home/sky_ranges/core/sky_range_accumulator.h"
#include "home/sky_ranges/core/sky_range_request.h"
#include "home/sky_ranges/core/sky_range_year.h"

namespace orvane::home {

// A finished span: walked from minAzimuth eastward to maxAzimuth (degrees
// 0..360), with the days of its two ends; count 0 is an empty span (azimuths
// 0, days 1 January 1970).
struct SkyRange {
  SkyRangeBody body = SkyRangeBody::sun;
  SkyRangeBranch branch = SkyRangeBranch::rising;
  double minAzimuth = 0;
  double maxAzimuth = 0;
  SkyRangeDay minDate{};
  SkyRangeDay maxDate{};
  int count = 0;
};

// The spans of one request so far; throughYear is the last year merged in
// (the request's endYear once complete).
struct SkyRangeResult {
  SkyRangeRequest request{};
  SkyRange rising{};
  SkyRange setting{};
  int throughYear = 1970;
};

// The arcs of a sweep that exist (count above 0): the rising arc first, then
// the setting arc.
std::vector<SkyRange> sweepArcs(const SkyRangeResult& sweep);

SkyRange newSkyRange(SkyRangeBody body, SkyRangeBranch branch, const SkyRangeAccumulator& accumulator);
// The span again as an accumulator that later years can widen.
SkyRangeAccumulator accumulatorFromRange(const SkyRange& range);
// The result after one more year: the year's own spans for the first one,
// else the spans so far widened by the year's; throughYear = the request's
// endYear on its last year, else the year.
SkyRangeResult mergeSkyRangeYear(const std::optional<SkyRangeResult>& previous, const SkyRangeRequest& request,
                                 const SkyRangeYear& year, bool lastYear);

}  // namespace orvane::home
