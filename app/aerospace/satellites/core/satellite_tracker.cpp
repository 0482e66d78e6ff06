/*
 * Answers where one satellite is at an instant and when it passes over a ground site.
 * Single-instant queries run through tryMemoisedPropagation, which looks in the memo first and
 * stores successful states only; the throwing and the optional variants wrap it and add the
 * sub-satellite point. Pass prediction takes a separate route: it samples whole revolutions from
 * the const record with checkpoints of its own, then groups the samples above the horizon into
 * passes. A tracker has to come from initOrbitPropagator, because the record must be initialised
 * before anything is propagated.
 */
#include "aerospace/satellites/core/satellite_tracker.h"

#include <cmath>

#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/sgp4_propagator.h"
#include "aerospace/satellites/core/sgp4_time.h"
#include "base/angle_math.h"

namespace orvane::aerospace {
namespace {

struct PassSample {
  double julianDate;
  PropagatedState state;
};

constexpr int kSamplesPerRevolution = 100;

// Samples of each requested revolution, its first and last one a period
// apart; none when one fails to propagate.
std::optional<std::vector<PassSample>> sampleRevolutions(const Sgp4Record& record, const base::DateTime& start,
                                                         const std::vector<int>& offsets) {
  std::vector<PassSample> samples;
  // Without a period there are no revolutions to sample; the empty list, unlike nullopt, is not a
  // failure, though the caller ends up with no passes either way.
  if (!record.periodMinutes) return samples;
  Sgp4ResonanceCheckpoints checkpoints;
  const double period = *record.periodMinutes;
  const double jd0 = julianDateOf(start).days;
  const double jdEpoch = tleEpochToJulianDate(record.elements.epoch).days;
  // Counts whole revolutions from the element epoch to the start. With a period of 90 min and a
  // start 200 min after the epoch this is 2, so offset 0 covers minutes 180 to 270. Rounding down
  // also holds before the epoch: a start at -30 min gives -1 and covers -90 to 0.
  const double base = std::floor((jd0 - jdEpoch) * 1440.0 / period);
  samples.reserve(offsets.size() * (kSamplesPerRevolution + 1));
  for (const int offset : offsets) {
    // Both ends are included, so consecutive offsets sample their shared boundary instant twice.
    for (int l = 0; l <= kSamplesPerRevolution; ++l) {
      const double t = period / kSamplesPerRevolution * l + (offset + base) * period;
      const Sgp4Outcome outcome = tryPropagateSgp4(record, checkpoints, t);
      if (outcome.failure) return std::nullopt;
      samples.push_back({t / 1440.0 + jdEpoch, outcome.state});
    }
  }
  return samples;
}

struct HorizonSample {
  double julianDate;
  HorizontalLookAngles look;
};

// Needs a non-empty run. Start and end are sample times, so for a 90 min period they are only as
// fine as the 54 s grid.
SatellitePass passOf(const std::vector<HorizonSample>& run, const HorizonSample& peak) {
  SatellitePass pass;
  pass.start = julianDateToDateTime({run.front().julianDate});
  pass.end = julianDateToDateTime({run.back().julianDate});
  pass.peakTime = julianDateToDateTime({peak.julianDate});
  pass.peakElevation = peak.look.elevation.degrees;
  pass.peakAzimuth = base::normalizeDegrees(peak.look.azimuth.degrees);
  pass.peakRange = peak.look.range;
  return pass;
}

// The instant must be the one the state was propagated for, since its sidereal angle fixes how far
// the Earth has turned beneath the satellite.
SatelliteState satelliteStateOf(const PropagatedState& state, const base::DateTime& utc) {
  const GeodeticPosition g = eciToGeodetic(state.position, siderealAngleOf(julianDateOf(utc)));
  return {toEciPosition(state.position), toEciPosition(state.velocity),
          {g.latitude.degrees, g.longitude.degrees, g.height}};
}

}  // namespace

const PropagatedState* PropagationMemo::find(std::int64_t key) const {
  // Scans only the filled slots; an unused one has key 0, which would otherwise match the instant
  // 1970-01-01. The returned pointer is good only until an insert overwrites its slot.
  for (std::size_t i = 0; i < count_; ++i) {
    if (entries_[i].key == key) return &entries_[i].state;
  }
  return nullptr;
}

void PropagationMemo::insert(std::int64_t key, const PropagatedState& state) {
  if (count_ < kCapacity) {
    entries_[count_++] = {key, state};
    return;
  }
  // Once full, the slots are reused in the order they were filled: the 17th insert replaces slot
  // 0, the 18th slot 1.
  entries_[oldest_] = {key, state};
  oldest_ = (oldest_ + 1) % kCapacity;
}

SatelliteTracker initOrbitPropagator(const TleRecord& tle) {
  SatelliteTracker tracker;
  tracker.tle = tle;
  initSgp4State(tracker.record, tle.elements);
  return tracker;
}

Sgp4Outcome tryMemoisedPropagation(SatelliteTracker& tracker, const base::DateTime& instant) {
  const std::int64_t key = instant.microsecondsSinceEpoch();
  if (const PropagatedState* known = tracker.memo.find(key)) return {*known, std::nullopt, 0};
  const Sgp4Outcome outcome =
      tryPropagateSgp4(tracker.record, tracker.checkpoints, minutesSinceEpoch(tracker.record.elements, instant));
  if (!outcome.failure) tracker.memo.insert(key, outcome.state);
  return outcome;
}

PropagatedState memoisedPropagation(SatelliteTracker& tracker, const base::DateTime& instant) {
  const Sgp4Outcome outcome = tryMemoisedPropagation(tracker, instant);
  if (outcome.failure) throw Sgp4Error(*outcome.failure, outcome.failureValue);
  return outcome.state;
}

SatelliteState propagateSatelliteAt(SatelliteTracker& tracker, const base::DateTime& instant) {
  const base::DateTime utc = instant.toUtc();
  return satelliteStateOf(memoisedPropagation(tracker, utc), utc);
}

std::optional<SatelliteState> propagateOrNone(SatelliteTracker& tracker, const base::DateTime& instant) {
  const base::DateTime utc = instant.toUtc();
  const Sgp4Outcome outcome = tryMemoisedPropagation(tracker, utc);
  if (outcome.failure) return std::nullopt;
  return satelliteStateOf(outcome.state, utc);
}

std::vector<SatellitePass> predictSatellitePasses(const SatelliteTracker& tracker, const base::DateTime& start,
                                                  const ObserverSite& site, const std::vector<int>& revolutionOffsets) {
  std::vector<SatellitePass> passes;
  if (revolutionOffsets.empty()) return passes;
  // One failed sample (a decay within the window) voids the whole search.
  const std::optional<std::vector<PassSample>> sampled =
      sampleRevolutions(tracker.record, start.toUtc(), revolutionOffsets);
  if (!sampled) return passes;
  const std::vector<PassSample>& samples = *sampled;
  const GeodeticPosition observer = geodeticSiteOf(site);
  std::vector<HorizonSample> run;
  std::optional<HorizonSample> peak;
  for (const PassSample& sample : samples) {
    const AngleValue theta = siderealAngleOf({sample.julianDate});
    const HorizonSample current{sample.julianDate,
                                lookAnglesFromSez(topocentricSez(observer, eciToEcf(sample.state.position, theta)))};
    // Samples below the horizon count too, but the first one at or above it beats them, so by the
    // time a run closes the peak belongs to that run. A tie keeps the earlier sample.
    if (!peak || current.look.elevation.degrees > peak->look.elevation.degrees) peak = current;
    if (current.look.elevation.degrees >= 0) {
      run.push_back(current);
    } else if (!run.empty()) {
      passes.push_back(passOf(run, *peak));
      run.clear();
      peak.reset();
    }
  }
  // A pass still in progress at the last sample is reported with that sample as its end.
  if (!run.empty() && peak) passes.push_back(passOf(run, *peak));
  return passes;
}

}  // namespace orvane::aerospace
