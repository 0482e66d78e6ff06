/*
 * Finds when satellites can be seen from a site. Each predicted pass is sampled at fixed steps,
 * its best run of visible samples is picked, the edges of that run are refined by bisection, and
 * the result is summarized and filtered. The run logic sees samples only through a PassSampler,
 * and the tracker overload merely wraps samplePassAt in one. A sample that fails on the way gives
 * up the whole pass rather than part of it.
 */
#include "aerospace/station_transits/core/visible_pass_computation.h"

#include <algorithm>
#include <cmath>

#include "aerospace/satellites/core/satellite_sunlight.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/zoned_date_time.h"

namespace orvane::aerospace {

namespace {

// 5 s in microseconds. A visible stretch lying wholly between two neighbouring samples goes
// unnoticed, so a larger step loses more short ones.
constexpr std::int64_t kSampleStepMicros = 5'000'000;

std::int64_t micros(const base::DateTime& t) { return t.microsecondsSinceEpoch(); }

base::DateTime utcAt(std::int64_t microseconds) { return base::DateTime::fromMicrosecondsSinceEpoch(microseconds, true); }

// The highest elevation and the length (microseconds) of samples[first..last].
std::pair<double, std::int64_t> runExtent(const std::vector<PassSample>& samples, std::size_t first, std::size_t last) {
  // Starting at 0 means samples below the horizon cannot pull the height under 0.
  double highest = 0;
  for (std::size_t i = first; i <= last; ++i) highest = maxPassElevation(highest, samples[i]);
  return {highest, micros(samples[last].time) - micros(samples[first].time)};
}

}  // namespace

std::vector<int> passRevolutionOffsets(int windowDays) {
  // For 8 days the count is 8 * 17 + 2 = 138, so the offsets run from -1 to 136. The clamp turns a
  // negative window into an empty list and keeps a negative count out of the size_t cast.
  const int count = std::max(0, windowDays * 17 + 2);
  std::vector<int> offsets;
  offsets.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) offsets.push_back(i - 1);
  return offsets;
}

std::vector<base::DateTime> passSampleTimes(const SatellitePass& pass) {
  // Rise, culmination and set are seeded because the grid need not hit the last two. A pass from 0
  // to 12 s with its peak at 6 s gives 0, 6, 12 and the grid 0, 5, 10, hence 0, 5, 6, 10, 12. The
  // sort must precede unique, which drops only adjacent duplicates.
  std::vector<std::int64_t> times{micros(pass.start), micros(pass.peakTime), micros(pass.end)};
  for (std::int64_t t = micros(pass.start); t < micros(pass.end); t += kSampleStepMicros) times.push_back(t);
  std::ranges::sort(times);
  const auto [first, last] = std::ranges::unique(times);
  times.erase(first, last);
  std::vector<base::DateTime> instants;
  instants.reserve(times.size());
  for (std::int64_t t : times) instants.push_back(utcAt(t));
  return instants;
}

std::optional<PassSample> samplePassAt(SatelliteTracker& tracker, const ObserverSite& site,
                                       const base::DateTime& time) {
  const std::optional<SatelliteLookAngles> look = satelliteLookAnglesOrNone(tracker, time, site);
  if (!look) return std::nullopt;
  PassSample sample{.time = time,
                    .sunPosition = astro::sunAltAzAt(base::ZonedDateTime(time.toUtc()), site.latitude, site.longitude),
                    .lookAngles = *look};
  // The shadow test only matters above the horizon; the state is the memoised one the look angles came from.
  if (sample.lookAngles.elevationDeg > 0) {
    const std::optional<SatelliteState> state = propagateOrNone(tracker, time);
    if (!state) return std::nullopt;
    sample.visible = isSatelliteSunlit(state->position, time);
  }
  return sample;
}

double maxPassElevation(double runningMaximum, const PassSample& sample) {
  const double elevation = sample.lookAngles.elevationDeg;
  // NaN is handled apart because std::max returns its first argument when the second is NaN and
  // would hide it.
  if (std::isnan(runningMaximum) || std::isnan(elevation)) return NAN;
  // std::max keeps the first of two equal zeros; -0 must not win over 0.
  if (runningMaximum == elevation) return std::signbit(runningMaximum) ? elevation : runningMaximum;
  return std::max(runningMaximum, elevation);
}

// Each midpoint replaces the end that has the same visibility, so a and b keep lying on opposite
// sides of the boundary while the gap halves.
std::optional<PassSample> refineVisibilityBoundary(const PassSampler& sampler, PassSample a, PassSample b) {
  while (true) {
    const std::int64_t gap = micros(b.time) - micros(a.time);
    // The division drops the fraction, so a gap of 1.9 s ends the search and one of exactly 2 s is
    // split again.
    if (gap / 1'000'000 < 2) return a.visible ? a : b;
    // Half the gap, cut to whole milliseconds: 5,000,000 / 2000 * 1000 = 2,500,000. A 5 s gap thus
    // shrinks to 2.5 s and then 1.25 s, which takes two samples. With a gap of 2 s or more the
    // midpoint lies strictly between the ends, so the loop makes progress.
    const std::optional<PassSample> m = sampler(utcAt(micros(a.time) + gap / 2000 * 1000));
    if (!m) return std::nullopt;
    if (m->visible == a.visible) {
      a = *m;
    } else {
      b = *m;
    }
  }
}

std::optional<VisiblePassSummary> summarizeVisiblePass(const SatellitePass& pass, SatelliteTracker& tracker,
                                                       std::optional<SpaceStation> stationKind, double latitude,
                                                       double longitude) {
  const ObserverSite site{latitude, longitude, 0};
  return summarizeVisiblePass(
      pass, [&](const base::DateTime& t) { return samplePassAt(tracker, site, t); }, stationKind);
}

std::optional<VisiblePassSummary> summarizeVisiblePass(const SatellitePass& pass, const PassSampler& sampler,
                                                       std::optional<SpaceStation> stationKind) {
  std::vector<PassSample> samples;
  for (const base::DateTime& t : passSampleTimes(pass)) {
    const std::optional<PassSample> sample = sampler(t);
    if (!sample) return std::nullopt;
    samples.push_back(*sample);
  }

  // The best run: highest maximum elevation, then the longer; its index range.
  std::optional<std::pair<std::size_t, std::size_t>> best;
  for (std::size_t i = 0; i < samples.size();) {
    if (!samples[i].visible) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end + 1 < samples.size() && samples[end + 1].visible) ++end;
    if (!best) {
      best = {i, end};
    } else {
      const auto [height, length] = runExtent(samples, i, end);
      const auto [heldHeight, heldLength] = runExtent(samples, best->first, best->second);
      // At equal heights a 90 s run beats a 60 s one; if the lengths match too, the earlier run
      // stays. A NaN height fails both tests and leaves the held run in place.
      if (height > heldHeight || (height == heldHeight && length > heldLength)) best = {i, end};
    }
    i = end + 1;
  }
  if (!best) return std::nullopt;
  const auto [first, last] = *best;

  std::optional<PassSample> refinedStart = samples[first];
  // The sample before the run is not visible, which gives the bisection its two differing ends. A
  // run that begins with the pass has no such neighbour and keeps its first sample; the end is
  // treated alike.
  if (first > 0) refinedStart = refineVisibilityBoundary(sampler, samples[first - 1], samples[first]);
  std::optional<PassSample> refinedEnd = samples[last];
  if (last + 1 < samples.size()) refinedEnd = refineVisibilityBoundary(sampler, samples[last], samples[last + 1]);
  if (!refinedStart || !refinedEnd) return std::nullopt;
  const PassSample& start = *refinedStart;
  const PassSample& end = *refinedEnd;

  std::vector<PassSample> visible{start};
  // samples[first] and samples[last] are represented by the refined ends: a run over indexes 4 to
  // 7 yields start, 5, 6, end.
  for (std::size_t i = first + 1; i < last; ++i) visible.push_back(samples[i]);
  // A run of one unrefined sample has the same start and end, which must not be listed twice.
  if (micros(end.time) != micros(start.time)) visible.push_back(end);

  const PassSample* peak = &visible.front();
  double brightest = INFINITY;
  for (const PassSample& sample : visible) {
    // The strict comparison keeps the earliest of equal elevations. The pointer stays valid
    // because `visible` no longer grows.
    if (sample.lookAngles.elevationDeg > peak->lookAngles.elevationDeg) peak = &sample;
    // A smaller magnitude is brighter, hence the minimum. A NaN estimate does not displace the
    // held value.
    brightest = std::min(brightest, estimateSatelliteMagnitude(sample.lookAngles, stationKind, sample.sunPosition.first,
                                                               sample.sunPosition.second));
  }
  if (micros(end.time) < micros(start.time)) return std::nullopt;
  // The time of day is judged by the sun at the peak, while sunAltitudeAtStart belongs to the
  // visible start, so the two can differ around twilight.
  return VisiblePassSummary{.visibleStart = start.time,
                            .visibleEnd = end.time,
                            .startElevation = start.lookAngles.elevationDeg,
                            .startAzimuth = start.lookAngles.azimuthDeg,
                            .endElevation = end.lookAngles.elevationDeg,
                            .endAzimuth = end.lookAngles.azimuthDeg,
                            .peakTime = peak->time,
                            .peakElevation = peak->lookAngles.elevationDeg,
                            .peakAzimuth = peak->lookAngles.azimuthDeg,
                            .peakRange = peak->lookAngles.rangeKm,
                            .sunAltitudeAtStart = start.sunPosition.first,
                            .timeOfDay = passTimeOfDayOf(peak->sunPosition.first),
                            .brightestMagnitude = brightest};
}

std::vector<StationPass> computeVisiblePasses(const std::vector<PassObject>& objects,
                                              const VisiblePassRequest& request) {
  const ObserverSite site{request.latitude, request.longitude, 0};
  const std::vector<int> offsets = passRevolutionOffsets(request.windowDays);
  std::vector<StationPass> passes;
  for (const PassObject& object : objects) {
    // One tracker per object serves both the prediction and the sampling of its passes.
    SatelliteTracker tracker = initOrbitPropagator(object.elementSet);
    for (const SatellitePass& predicted : predictSatellitePasses(tracker, request.windowStart, site, offsets)) {
      // A pass that overlaps the window only in part is kept and summarized whole, so its visible
      // start may lie before windowStart.
      if (micros(predicted.end) < micros(request.windowStart) || micros(predicted.start) > micros(request.windowEnd)) {
        continue;
      }
      // An orbit that decays within the pass gives no visible part.
      const std::optional<VisiblePassSummary> summary =
          summarizeVisiblePass(predicted, tracker, object.stationKind, request.latitude, request.longitude);
      if (!summary) continue;
      if (!request.timesOfDay.contains(summary->timeOfDay)) continue;
      // The band is checked against the peak of the visible part, not the culmination of the whole
      // pass.
      const bool inBand = std::ranges::any_of(
          request.altitudeBands, [&](PassAltitudeBand band) { return passInAltitudeBand(band, summary->peakElevation); });
      if (!inBand) continue;
      // A daytime pass is listed for tracking whatever its brightness; a NaN
      // compares false and is kept.
      if (summary->timeOfDay != PassTimeOfDay::daytime && summary->brightestMagnitude > request.magnitudeLimit) continue;
      passes.push_back({object.name, predicted, *summary, object.elementSet, request.latitude, request.longitude});
    }
  }
  // Sorting has to come before the cut below, which then removes the latest passes. Equal starts
  // keep the order of the objects.
  std::ranges::stable_sort(passes, {}, [](const StationPass& p) { return micros(p.visibleSummary.visibleStart); });
  // 7 days and 2 objects give 84, capped to 80; 1 day and 1 object give 6, raised to 12.
  const long limit = std::clamp(static_cast<long>(request.planningDays) * static_cast<long>(objects.size()) * 6, 12L, 80L);
  if (static_cast<long>(passes.size()) > limit) passes.resize(static_cast<std::size_t>(limit));
  return passes;
}

}  // namespace orvane::aerospace
