/*
 * Ranks the deep-sky objects worth observing in one night. A job gathers the filtered candidates
 * and limits; running it evaluates each candidate on a coarse grid of the night, sorts by score,
 * and scans only the leading ones in detail from noon to noon. One memo passes through all these
 * steps, so the Moon and Sun are computed once per instant, whatever the number of targets. The
 * grid gives intervals as fractions of the night, while the detailed scan gives spans in absolute
 * time.
 */
#include "planning/deep_sky/core/night_target_ranking.h"

#include <algorithm>
#include <cmath>

#include "planning/deep_sky/core/night_recommended_window.h"

namespace orvane::planning {

namespace {

constexpr std::size_t kRankedTargets = 7;

double spanFraction(std::int64_t timeMs, std::int64_t startMs, std::int64_t endMs) {
  const std::int64_t spanMs = endMs - startMs;
  // An empty or reversed span has no meaningful fraction, and the early return avoids dividing by
  // zero.
  if (spanMs < 1) return 0;
  return std::clamp(static_cast<double>(timeMs - startMs) / static_cast<double>(spanMs), 0.0, 1.0);
}

}  // namespace

NightTargetJob buildNightTargetJob(const std::vector<common::DeepSkyObject>& catalogue, double faintestMagnitude,
                                   const DeepSkyNightWindow& window, double latitude, double longitude,
                                   double minTargetAltitude, bool moonTimeCounts, std::vector<double> horizonProfile,
                                   double nightSunAltitude, const common::MoonlightFilter& limits,
                                   const astro::sky::LocalClock& clock) {
  NightTargetJob job;
  for (const common::DeepSkyObject& object : catalogue) {
    if (isNightTargetCandidate(object, faintestMagnitude)) job.candidates.push_back(object);
  }
  // The noon-to-noon bounds come from the start of darkness and serve the detailed scan, while the
  // grid evaluation keeps to the night's own start and end.
  const NoonToNoonBounds bounds = noonToNoonBounds(window.darkStartMs, clock);
  job.faintestMagnitude = faintestMagnitude;
  job.nightStartMs = window.nightStartMs;
  job.nightEndMs = window.nightEndMs;
  job.darkStartMs = window.darkStartMs;
  job.darkEndMs = window.darkEndMs;
  job.dayStartMs = bounds.startMs;
  job.dayEndMs = bounds.endMs;
  job.latitude = latitude;
  job.longitude = longitude;
  job.minTargetAltitude = minTargetAltitude;
  job.moonTimeCounts = moonTimeCounts;
  job.horizonProfile = std::move(horizonProfile);
  job.nightSunAltitude = nightSunAltitude;
  job.limits = limits;
  return job;
}

MoonGeometry moonConditions(const common::DeepSkyObject& object, std::int64_t timeMs, NightSkyMemo& memo) {
  const MoonState& moon = memo.moonAt(timeMs);
  // The target is precessed first because the memo's Moon is of date; the angle is only right when
  // both directions use the same equator.
  const auto [ra, dec] = precessedToDate(timeMs, object.raDeg, object.decDeg);
  return {moon.altitude, moon.illumination, angularSeparationDeg(ra, dec, moon.raDegrees, moon.declination)};
}

bool moonAcceptable(const common::DeepSkyObject& object, const MoonGeometry& moon,
                    const common::MoonlightFilter& limits) {
  // A Moon on or below the horizon sheds no light that matters here, so the limits are not
  // consulted at all.
  if (moon.moonAltitude <= 0) return true;
  // Under any other policy the flag stays false, and the filter decides from the Moon's figures
  // and its own limits.
  const bool modelled = limits.policy == common::MoonlightPolicy::modeled &&
                        moonPenalty(object.type, moon.moonAltitude, moon.moonIllumination, moon.moonSeparation) <=
                            moonTolerance(object.type);
  return common::moonFilterAllows(limits, modelled, moon.moonAltitude, moon.moonIllumination, moon.moonSeparation);
}

std::optional<NightTargetResult> evaluateTarget(const NightTargetJob& job, const common::DeepSkyObject& object,
                                                NightSkyMemo& memo) {
  const double floorAltitude = job.minTargetAltitude;
  // The cheap tests first: most instants fail on darkness or height before
  // the Moon is asked.
  const auto usableAt = [&](std::int64_t timeMs) {
    if (timeMs < job.darkStartMs || timeMs > job.darkEndMs) return false;
    const TargetHorizontal sky = targetHorizontalAt(timeMs, object.raDeg, object.decDeg, job.latitude, job.longitude);
    // The target must stand strictly above the higher of the minimum altitude and the local
    // horizon at its azimuth. Written as a negation, the test also rejects a NaN altitude.
    if (!(sky.altitude > std::max(floorAltitude, horizonProfileAltitude(job.horizonProfile, sky.azimuth)))) return false;
    return moonAcceptable(object, moonConditions(object, timeMs, memo), job.limits);
  };

  const std::int64_t spanMs = job.nightEndMs - job.nightStartMs;
  const int steps = nightSampleSteps(spanMs);
  const double tolerance = moonTolerance(object.type);

  NightTargetResult result;
  result.object = object;
  std::optional<double> bestScore;
  // While the target is usable, this holds the fraction at which the current piece began, and
  // openRatio the Moon's share of the tolerance at that point.
  std::optional<double> open;
  double openRatio = 0;
  bool usableBefore = false;
  bool goodBefore = false;
  std::int64_t previousMs = job.nightStartMs;

  for (int j = 0; j <= steps; ++j) {
    const double f = static_cast<double>(j) / steps;
    // Each instant is computed from the night's start instead of by adding steps, so rounding does
    // not build up and the last one falls exactly on the night's end.
    const std::int64_t t = job.nightStartMs + std::llround(static_cast<double>(spanMs) * f);
    const TargetHorizontal sky = targetHorizontalAt(t, object.raDeg, object.decDeg, job.latitude, job.longitude);
    const MoonGeometry moon = moonConditions(object, t, memo);
    const MoonQuality quality = moonQuality(moon.moonAltitude, moon.moonIllumination, moon.moonSeparation);
    const bool usable = usableAt(t);
    const auto ratioHere = [&] {
      return std::clamp(moonPenalty(object.type, moon.moonAltitude, moon.moonIllumination, moon.moonSeparation) / tolerance,
                        0.0, 1.0);
    };

    // A step is credited in full when the sample at its beginning was good; the quality at its end
    // only decides about the next step.
    if (j > 0 && goodBefore) result.goodDurationMs += t - previousMs;

    if (usable && !usableBefore) {
      // The first sample has no predecessor to search from, so a target already usable then opens
      // at fraction 0. The check on the fraction below keeps that from being recorded as a start
      // during the night.
      const UsableEdge edge = j == 0 ? UsableEdge{f, t}
                                     : refineVisibilityEdge(previousMs, t, job.nightStartMs, job.nightEndMs, usableAt);
      open = edge.fraction;
      openRatio = ratioHere();
      if (edge.fraction > 0 && !result.firstStartMs) result.firstStartMs = edge.timeMs;
    } else if (!usable && usableBefore && open) {
      // The previous sample was usable and this one is not, which is the pair of differing
      // instants the edge search needs.
      const UsableEdge edge = refineVisibilityEdge(previousMs, t, job.nightStartMs, job.nightEndMs, usableAt);
      result.intervals.push_back({*open, edge.fraction});
      result.intervalMoonRatios.push_back(openRatio);
      result.lastEndMs = edge.timeMs;
      open.reset();
      openRatio = 0;
    } else if (usable && usableBefore && open) {
      // A continuing run is cut at each sample so that every piece has its own Moon ratio. Opening
      // at 0.17 with samples at 0.2, 0.3 and 0.4 and ending at 0.44 gives 0.17–0.3, 0.3–0.4 and
      // 0.4–0.44 when 0.2 is where it was first seen usable.
      result.intervals.push_back({*open, f});
      result.intervalMoonRatios.push_back(openRatio);
      openRatio = ratioHere();
      open = f;
    }

    if (usable) {
      const NightTargetSample sample{t, sky.altitude, moon.moonAltitude, moon.moonSeparation, moon.moonIllumination};
      const double score = nightTargetScore(object, sample);
      // The strict comparison keeps the earlier of two equally scored instants.
      if (!bestScore || score > *bestScore) {
        bestScore = score;
        result.best = sample;
      }
    }
    // These carry the current sample into the next pass, so they must change only after the
    // branches above have compared against the old values.
    usableBefore = usable;
    goodBefore = usable && quality == MoonQuality::good;
    previousMs = t;
  }
  // A piece still open here reaches the night's end. No end time is set, since lastEndMs records
  // only a change to unusable within the night.
  if (open) {
    result.intervals.push_back({*open, 1.0});
    result.intervalMoonRatios.push_back(openRatio);
  }
  if (!bestScore || result.intervals.empty()) return std::nullopt;
  double usableFraction = 0;
  for (const UsableInterval& interval : result.intervals) usableFraction += interval.endFraction - interval.startFraction;
  // The pieces adjoin without overlapping, so their sum is the usable share: 0.25 of an 8 h night
  // is 2 h. The job run later replaces this figure for the targets it returns.
  result.usableDurationMs = std::llround(usableFraction * static_cast<double>(spanMs));
  return result;
}

VisibilitySampler visibilitySampler(const common::DeepSkyObject& object, std::vector<double> horizonProfile,
                                    double nightSunAltitude, double latitude, double longitude,
                                    double minAltitude, std::shared_ptr<NightSkyMemo> memo) {
  if (!memo) memo = std::make_shared<NightSkyMemo>(latitude, longitude);
  // The sampler owns copies of the object and profile and a share of the memo, so it can outlive
  // this call. Samplers sharing a memo must stay on one thread.
  return [object, profile = std::move(horizonProfile), nightSunAltitude, latitude, longitude, minAltitude,
          memo](std::int64_t timeMs) {
    const TargetHorizontal sky = targetHorizontalAt(timeMs, object.raDeg, object.decDeg, latitude, longitude);
    const MoonGeometry moon = moonConditions(object, timeMs, *memo);
    NightVisibilitySample sample;
    // Only darkness and height decide usability here; the Moon is reported in the sample and left
    // to the caller to weigh, unlike in evaluateTarget.
    sample.usable = memo->sunAltitudeAt(timeMs) < nightSunAltitude &&
                    sky.altitude > std::max(minAltitude, horizonProfileAltitude(profile, sky.azimuth));
    sample.moonUp = moon.moonAltitude > 0;
    sample.moonIllumination = moon.moonIllumination;
    sample.moonSeparation = moon.moonSeparation;
    sample.targetAltitude = sky.altitude;
    sample.moonAltitude = moon.moonAltitude;
    return sample;
  };
}

VisibilitySampler moonUpSampler(double illumination, double latitude, double longitude,
                                std::shared_ptr<NightSkyMemo> memo) {
  if (!memo) memo = std::make_shared<NightSkyMemo>(latitude, longitude);
  return [illumination, memo](std::int64_t timeMs) {
    const MoonState& moon = memo->moonAt(timeMs);
    NightVisibilitySample sample;
    // Every instant counts as usable, so the scan has nothing but the Moon's rising and setting to
    // split on.
    sample.usable = true;
    sample.moonUp = moon.altitude > 0;
    sample.moonIllumination = illumination;
    return sample;
  };
}

std::vector<NightMoonUpInterval> nightMoonUpIntervals(std::int64_t nightStartMs, std::int64_t nightEndMs,
                                                      double latitude, double longitude,
                                                      std::shared_ptr<NightSkyMemo> memo) {
  if (!memo) memo = std::make_shared<NightSkyMemo>(latitude, longitude);
  // The illuminated fraction changes little within a night, so the value at its middle stands for
  // all the intervals.
  const double illumination = memo->moonAt(nightStartMs + (nightEndMs - nightStartMs) / 2).illumination;
  std::vector<NightMoonUpInterval> intervals;
  for (const VisibilitySpan& span :
       scanVisibilitySpans(nightStartMs, nightEndMs, moonUpSampler(illumination, latitude, longitude, memo))) {
    // The scan also returns the moonless stretches, which are dropped here.
    if (!span.moonlit) continue;
    intervals.push_back({spanFraction(span.startMs, nightStartMs, nightEndMs),
                         spanFraction(span.endMs, nightStartMs, nightEndMs), illumination});
  }
  return intervals;
}

bool compareNightCandidates(const NightTargetResult& a, const NightTargetResult& b) {
  const double scoreA = nightTargetScore(a.object, a.best);
  const double scoreB = nightTargetScore(b.object, b.best);
  if (scoreA != scoreB) return scoreA > scoreB;
  // An object without a magnitude counts as 99 and so follows the known ones at equal score.
  return a.object.magnitude.value_or(99) < b.object.magnitude.value_or(99);
}

NightTargetJobResult runNightTargetJob(const NightTargetJob& job) {
  const auto memo = std::make_shared<NightSkyMemo>(job.latitude, job.longitude);
  NightTargetJobResult result;
  result.moonUpIntervals = nightMoonUpIntervals(job.nightStartMs, job.nightEndMs, job.latitude, job.longitude, memo);

  std::vector<NightTargetResult> ranked;
  for (const common::DeepSkyObject& object : job.candidates) {
    // Candidates from buildNightTargetJob have passed this test already; it keeps the brightness
    // limit in force for a job filled in another way.
    if (!isNightTargetCandidate(object, job.faintestMagnitude)) continue;
    if (std::optional<NightTargetResult> evaluated = evaluateTarget(job, object, *memo)) {
      ranked.push_back(std::move(*evaluated));
    }
  }
  // The sort has to precede the loop below, which stops early. Being stable, it leaves full ties
  // in catalogue order.
  std::stable_sort(ranked.begin(), ranked.end(), compareNightCandidates);

  for (NightTargetResult& target : ranked) {
    // The limit counts accepted targets, so one dropped for lack of segments gives its place to
    // the next in rank.
    if (result.targets.size() >= kRankedTargets) break;
    const auto scan = [&](double minAltitude) {
      return scanVisibilitySpans(job.dayStartMs, job.dayEndMs,
                                 visibilitySampler(target.object, job.horizonProfile, job.nightSunAltitude,
                                                   job.latitude, job.longitude, minAltitude, memo));
    };
    target.segments = scan(job.minTargetAltitude);
    if (target.segments.empty()) continue;
    // With a minimum of 0 a second scan would repeat the first, so its result is copied. Otherwise
    // this one shows the time above the local horizon alone.
    target.horizonSegments = job.minTargetAltitude != 0 ? scan(0) : target.segments;
    target.crossings = altitudeCrossings(job.nightEndMs, target.object, job.nightStartMs, job.minTargetAltitude,
                                         job.latitude, job.longitude);
    // This replaces the estimate from the grid with the length of the scanned spans, counting
    // moonlit ones only when the job says so. It must run before the target is moved into the
    // result.
    target.usableDurationMs = availableWindowTotal(target.segments, job.moonTimeCounts);
    result.targets.push_back(std::move(target));
  }
  return result;
}

}  // namespace orvane::planning
