/*
 * Turns the running accumulators of a sweep into finished spans and back, and folds one computed
 * year at a time into the result so far. A later merge rebuilds an accumulator from the stored
 * span, widens it and finishes it again, so nothing but the result has to be kept between years.
 */
#include "home/sky_ranges/core/sky_range.h"

namespace orvane::home {

SkyRange newSkyRange(SkyRangeBody body, SkyRangeBranch branch, const SkyRangeAccumulator& accumulator) {
  SkyRange range{body, branch, 0, 0, {}, {}, accumulator.count};
  // Without a first sample there are no ends to work out, so azimuths and days keep their
  // defaults.
  if (!accumulator.firstAzimuth) return range;
  range.minAzimuth = accumulatorMinAzimuth(accumulator);
  range.maxAzimuth = accumulatorMaxAzimuth(accumulator);
  range.minDate = accumulator.lowestDate.value_or(SkyRangeDay{});
  range.maxDate = accumulator.highestDate.value_or(SkyRangeDay{});
  return range;
}

SkyRangeAccumulator accumulatorFromRange(const SkyRange& range) {
  SkyRangeAccumulator accumulator;
  if (range.count == 0) return accumulator;
  // The low end goes in first and becomes the reference: 350 and then 10 give offsets 0 and 20.
  addAzimuthSample(accumulator, range.minAzimuth, range.minDate);
  addAzimuthSample(accumulator, range.maxAzimuth, range.maxDate);
  // addAzimuthSample does not count, so the real number of samples is restored here.
  accumulator.count = range.count;
  return accumulator;
}

SkyRangeResult mergeSkyRangeYear(const std::optional<SkyRangeResult>& previous, const SkyRangeRequest& request,
                                 const SkyRangeYear& year, bool lastYear) {
  SkyRangeAccumulator rising = year.rising;
  SkyRangeAccumulator setting = year.setting;
  if (previous) {
    rising = accumulatorFromRange(previous->rising);
    mergeAzimuthRange(rising, year.rising);
    setting = accumulatorFromRange(previous->setting);
    mergeAzimuthRange(setting, year.setting);
  }
  return SkyRangeResult{request, newSkyRange(request.body, SkyRangeBranch::rising, rising),
                        newSkyRange(request.body, SkyRangeBranch::setting, setting),
                        lastYear ? request.endYear : year.year};
}

std::vector<SkyRange> sweepArcs(const SkyRangeResult& sweep) {
  std::vector<SkyRange> arcs;
  for (const SkyRange* arc : {&sweep.rising, &sweep.setting}) {
    if (arc->count > 0) arcs.push_back(*arc);
  }
  return arcs;
}

}  // namespace orvane::home
