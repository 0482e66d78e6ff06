#include "aerospace/satellites/core/satellite_tracker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/satellite_track_reference.h"
#include "aerospace/satellites/core/sgp4_propagator.h"
#include "aerospace/satellites/core/sgp4_time.h"
#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;
using base::Duration;
using testing::ReferenceTrack;
using testing::referenceLook;

double unixSeconds(const DateTime& t) { return static_cast<double>(t.microsecondsSinceEpoch()) / 1e6; }

TleRecord trackedSet() {
  const ReferenceTrack track = ReferenceTrack::load();
  return parseTle(track.line1 + "\n" + track.line2);
}

TEST(SatelliteTracker, MemoKeepsTheSixteenLatestInstants) {
  SatelliteTracker tracker = initOrbitPropagator(trackedSet());
  const DateTime first = DateTime::utc(2024, 5, 2, 6);
  const PropagatedState state = memoisedPropagation(tracker, first);
  EXPECT_EQ(memoisedPropagation(tracker, first).position.x, state.position.x);
  EXPECT_EQ(tracker.memo.size(), 1u);
  // The same moment in another zone, and within the same microsecond.
  memoisedPropagation(tracker, first.toLocal());
  EXPECT_EQ(tracker.memo.size(), 1u);

  for (int i = 1; i <= 15; ++i) memoisedPropagation(tracker, first.add(Duration::seconds(i)));
  EXPECT_EQ(tracker.memo.size(), 16u);
  // A hit does not refresh: the first is still the oldest and goes next.
  memoisedPropagation(tracker, first);
  memoisedPropagation(tracker, first.add(Duration::seconds(16)));
  EXPECT_EQ(tracker.memo.find(first.microsecondsSinceEpoch()), nullptr);
  EXPECT_NE(tracker.memo.find(first.add(Duration::seconds(1)).microsecondsSinceEpoch()), nullptr);
  EXPECT_EQ(memoisedPropagation(tracker, first).position.x, state.position.x);
  EXPECT_NE(tracker.memo.find(first.microsecondsSinceEpoch()), nullptr);
  EXPECT_EQ(tracker.memo.find(first.add(Duration::seconds(1)).microsecondsSinceEpoch()), nullptr);
  EXPECT_EQ(tracker.memo.size(), 16u);
}

TEST(SatelliteTracker, StateAtAnInstant) {
  const ReferenceTrack track = ReferenceTrack::load();
  SatelliteTracker tracker = initOrbitPropagator(trackedSet());
  const testing::TrackState& row = track.states[300];
  const DateTime at = DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(row.unixSeconds) * 1000);
  const SatelliteState state = propagateSatelliteAt(tracker, at);
  EXPECT_NEAR(state.position.x, row.r[0], 1e-3);
  EXPECT_NEAR(state.velocity.z, row.v[2], 1e-6);
  // The sub-satellite point is where the satellite stands at the zenith.
  const SatelliteLookAngles look = satelliteLookAngles(
      tracker, at, {state.subSatellitePoint.latitude, state.subSatellitePoint.longitude, 0});
  EXPECT_NEAR(look.elevationDeg, 90, 1e-3);
  EXPECT_NEAR(look.rangeKm, state.subSatellitePoint.height, 1e-3);
  EXPECT_GE(state.subSatellitePoint.longitude, -180);
  EXPECT_LE(state.subSatellitePoint.longitude, 180);

  TleRecord decayed = trackedSet();
  decayed.elements.meanMotion = 16.0;
  decayed.elements.bstar = 0.005;
  SatelliteTracker falling = initOrbitPropagator(decayed);
  const DateTime later = DateTime::utc(2024, 5, 20);
  EXPECT_THROW(propagateSatelliteAt(falling, later), Sgp4Error);
  EXPECT_FALSE(propagateOrNone(falling, later).has_value());
  EXPECT_FALSE(satelliteLookAnglesOrNone(falling, later, {48.2, 16.37, 0}).has_value());
  EXPECT_EQ(falling.memo.size(), 0u);
  EXPECT_TRUE(propagateOrNone(falling, DateTime::utc(2024, 5, 2, 13)).has_value());
  EXPECT_TRUE(satelliteLookAnglesOrNone(falling, DateTime::utc(2024, 5, 2, 13), {48.2, 16.37, 0}).has_value());
}

// Every pass found agrees with the reference: the sample before its start and
// after its end are below the horizon, its ends above it, its peak where the
// reference puts the satellite; and every reference pass is found.
// A resonant orbit's tracker keeps its integration's steps beside the record:
// a later instant resumes from them, with the state the integration from the
// epoch gives, bit for bit, and a failure still reaches the caller.
TEST(SatelliteTracker, ResonantOrbitResumesFromItsKeptSteps) {
  TleRecord geostationary = trackedSet();
  geostationary.elements.meanMotion = 1.00273791;
  geostationary.elements.eccentricity = 0.0001;
  geostationary.elements.inclination = 0.02;
  geostationary.elements.bstar = 0;
  SatelliteTracker tracker = initOrbitPropagator(geostationary);
  ASSERT_EQ(tracker.record.irez, 1);
  const DateTime epoch = julianDateToDateTime(tleEpochToJulianDate(geostationary.elements.epoch));
  for (const double days : {200.2, 3.25, 150.5, -2.2}) {
    SCOPED_TRACE(days);
    const DateTime instant = epoch.add(Duration::minutes(static_cast<std::int64_t>(days * 1440)));
    const PropagatedState kept = memoisedPropagation(tracker, instant);
    const PropagatedState fromEpoch =
        propagateSgp4(tracker.record, minutesSinceEpoch(tracker.record.elements, instant));
    EXPECT_EQ(kept.position.x, fromEpoch.position.x);
    EXPECT_EQ(kept.position.y, fromEpoch.position.y);
    EXPECT_EQ(kept.velocity.z, fromEpoch.velocity.z);
  }
  EXPECT_EQ(tracker.checkpoints.size(true), 401u);  // 400 steps of 720 minutes and the epoch
  EXPECT_EQ(tracker.checkpoints.size(false), 5u);

  TleRecord impossible = trackedSet();
  impossible.elements.eccentricity = 1.5;
  SatelliteTracker failing = initOrbitPropagator(impossible);
  EXPECT_THROW(memoisedPropagation(failing, epoch.add(Duration::minutes(10))), Sgp4Error);
  EXPECT_EQ(failing.memo.size(), 0u);
}

TEST(SatellitePasses, AgreeWithThePublishedOrbitAndErfa) {
  const ReferenceTrack track = ReferenceTrack::load();
  const SatelliteTracker tracker = initOrbitPropagator(trackedSet());
  const double step = *tracker.record.periodMinutes * 60 / 100;
  const DateTime start = DateTime::utc(2024, 5, 2, 3, 30);
  const std::vector<int> offsets{-1, 0, 1, 2, 3, 4};
  int passCount = 0;
  for (const auto& [latitude, longitude] : {std::pair{48.85, 2.35}, {-33.87, 151.21}, {40.0, -105.0}}) {
    SCOPED_TRACE(latitude);
    const auto passes = predictSatellitePasses(tracker, start, {latitude, longitude, 0}, offsets);
    const auto elevationAt = [&](double t) { return referenceLook(track, t, latitude, longitude).elevation; };
    for (const SatellitePass& pass : passes) {
      const double rise = unixSeconds(pass.start), set = unixSeconds(pass.end), peak = unixSeconds(pass.peakTime);
      EXPECT_GE(elevationAt(rise), -1e-3);
      EXPECT_GE(elevationAt(set), -1e-3);
      EXPECT_LT(elevationAt(rise - step), 1e-3);
      EXPECT_LT(elevationAt(set + step), 1e-3);
      EXPECT_LE(rise, peak);
      EXPECT_LE(peak, set);
      const testing::ReferenceLook atPeak = referenceLook(track, peak, latitude, longitude);
      EXPECT_NEAR(pass.peakElevation, atPeak.elevation, 1e-3);
      EXPECT_NEAR(pass.peakRange, atPeak.range, 2e-3);
      EXPECT_NEAR(std::remainder(pass.peakAzimuth - atPeak.azimuth, 360.0), 0.0, 1e-3);
      // The samples next to the peak are not higher.
      EXPECT_LE(elevationAt(peak - step), pass.peakElevation + 1e-3);
      EXPECT_LE(elevationAt(peak + step), pass.peakElevation + 1e-3);
    }
    // Each reference pass higher than 2 degrees in the sampled window is found.
    const double windowEnd = unixSeconds(passes.empty() ? start : passes.back().end);
    bool wasAbove = false;
    double highest = 0, highestAt = 0;
    for (const testing::TrackState& s : track.states) {
      if (s.unixSeconds > windowEnd) break;
      const double elevation = elevationAt(s.unixSeconds);
      if (elevation > 0) {
        if (elevation > highest) highest = elevation, highestAt = s.unixSeconds;
        wasAbove = true;
      } else if (wasAbove) {
        if (highest > 2 && highestAt > unixSeconds(passes.empty() ? start : passes.front().start)) {
          bool found = false;
          for (const SatellitePass& pass : passes) {
            found |= std::fabs(unixSeconds(pass.peakTime) - highestAt) < step;
          }
          EXPECT_TRUE(found) << "reference pass peaking at " << highestAt;
          ++passCount;
        }
        wasAbove = false;
        highest = 0;
      }
    }
  }
  EXPECT_GE(passCount, 4);
}

TEST(SatellitePasses, SamplingAndRuns) {
  const SatelliteTracker tracker = initOrbitPropagator(trackedSet());
  const DateTime start = DateTime::utc(2024, 5, 2, 3, 30);
  const ObserverSite paris{48.85, 2.35, 0};
  const auto passes = predictSatellitePasses(tracker, start, paris, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  ASSERT_FALSE(passes.empty());
  // The samples lie on a grid one hundredth of a period apart, from the start
  // of the revolution that holds the start instant.
  const double period = *tracker.record.periodMinutes;
  const double jdEpoch = tleEpochToJulianDate(tracker.record.elements.epoch).days;
  const double base = std::floor((julianDateOf(start).days - jdEpoch) * 1440 / period);
  const double firstSample = jdEpoch + base * period / 1440;
  EXPECT_LE(firstSample, julianDateOf(start).days);
  for (const SatellitePass& pass : passes) {
    const double samples = (julianDateOf(pass.start).days - firstSample) * 1440 / (period / 100);
    EXPECT_NEAR(samples, std::round(samples), 1e-3);
    EXPECT_GE(pass.start, julianDateToDateTime({firstSample}));
  }
  // Starting in the middle of a pass, offsets -1 and 0 give that pass with a
  // start before the start instant.
  const SatellitePass& first = passes.front();
  const DateTime middle = first.start.add(first.end.difference(first.start) * 0.5);
  bool inProgress = false;
  for (const SatellitePass& pass : predictSatellitePasses(tracker, middle, paris, {-1, 0})) {
    inProgress |= pass.start < middle && middle < pass.end;
  }
  EXPECT_TRUE(inProgress);

  // Empty offsets, no mean motion, a decay inside the window: no passes.
  EXPECT_TRUE(predictSatellitePasses(tracker, start, paris, {}).empty());
  TleRecord still = trackedSet();
  still.elements.meanMotion = 0;
  EXPECT_TRUE(predictSatellitePasses(initOrbitPropagator(still), start, paris, {0, 1}).empty());
  TleRecord decaying = trackedSet();
  decaying.elements.meanMotion = 16.0;
  decaying.elements.bstar = 0.005;
  const SatelliteTracker falling = initOrbitPropagator(decaying);
  std::vector<int> manyRevolutions;
  for (int k = 0; k < 100; ++k) manyRevolutions.push_back(k);
  const ObserverSite underneath{0, 0, 0};
  EXPECT_FALSE(predictSatellitePasses(falling, start, underneath, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).empty());
  EXPECT_TRUE(predictSatellitePasses(falling, start, underneath, manyRevolutions).empty());
}

TEST(SatellitePasses, AlwaysAboveTheHorizonIsOnePass) {
  TleRecord geostationary = trackedSet();
  geostationary.elements.meanMotion = 1.00273791;
  geostationary.elements.eccentricity = 0.0001;
  geostationary.elements.inclination = 0.02;
  geostationary.elements.bstar = 0;
  SatelliteTracker tracker = initOrbitPropagator(geostationary);
  const DateTime start = DateTime::utc(2024, 5, 2, 6);
  const SatelliteState state = propagateSatelliteAt(tracker, start);
  const ObserverSite below{0, state.subSatellitePoint.longitude, 0};
  const auto passes = predictSatellitePasses(tracker, start, below, {0, 1});
  ASSERT_EQ(passes.size(), 1u);
  // From the first sample to the last one, two periods later.
  const double spanMinutes = static_cast<double>(passes[0].end.difference(passes[0].start).inMicroseconds()) / 6e7;
  EXPECT_NEAR(spanMinutes, 2 * *tracker.record.periodMinutes, 1e-3);
  EXPECT_GT(passes[0].peakElevation, 89);
  EXPECT_TRUE(passes[0].start.isUtc());
}

}  // namespace
}  // namespace orvane::aerospace
