#include "aerospace/rockets/core/rocket_ascent_track.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"

namespace orvane::aerospace {
namespace {

AscentTrackInputs inputs(TrajConfidence confidence, std::optional<double> separation = std::nullopt) {
  AscentTrackInputs in;
  in.launchTime = base::DateTime::utc(2025, 3, 1, 23, 0);
  in.confidence = confidence;
  in.separationS = separation;
  in.observerLat = 28;
  in.observerLng = -81;
  in.padLat = 28.5;
  in.padLng = -80.6;
  return in;
}

TEST(AscentTrack, SeparationSampleCrossesTheAntimeridianTheShortWay) {
  const TrackRows rows{{10, 179.5, 100, 150}, {10.2, -179.5, 110, 160}};
  const auto track = buildAscentTrackFromRows(rows, inputs(TrajConfidence::imported));
  ASSERT_EQ(track.samples.size(), 3u);
  EXPECT_DOUBLE_EQ(track.samples[1].timeS, 156);
  EXPECT_GT(std::fabs(track.samples[1].longitude), 179.5);
  EXPECT_NEAR(track.samples[1].latitude, 10.12, 1e-9);
  EXPECT_NEAR(track.samples[1].altitudeKm, 106, 1e-9);
  EXPECT_FALSE(track.separationS);  // the default time is not stored
}

TEST(AscentTrack, NoInsertionAtAnExactTimeOrForModelTracks) {
  const TrackRows exact{{28.5, -80.6, 0, 0}, {28.6, -80.4, 50, 156}, {28.7, -80.2, 90, 200}};
  EXPECT_EQ(buildAscentTrackFromRows(exact, inputs(TrajConfidence::imported)).samples.size(), 3u);
  const TrackRows rows{{28.5, -80.6, 0, 0}, {28.7, -80.2, 90, 200}};
  const auto numerical = buildAscentTrackFromRows(rows, inputs(TrajConfidence::numerical));
  EXPECT_EQ(numerical.samples.size(), 2u);
  EXPECT_FALSE(numerical.separationS);
  const auto given = buildAscentTrackFromRows(rows, inputs(TrajConfidence::numerical, 100));
  ASSERT_EQ(given.samples.size(), 3u);
  EXPECT_EQ(given.separationS, 100);
}

TEST(AscentTrack, StageRiseWinsOverTheGivenTime) {
  const TrackRows rows{{28.5, -80.6, 0, 0, 1}, {28.6, -80.4, 60, 140, 1}, {28.7, -80.2, 80, 163, 2},
                       {28.8, -80, 100, 200, 2}};
  EXPECT_EQ(detectSeparationTime(rows), 163);
  const auto track = buildAscentTrackFromRows(rows, inputs(TrajConfidence::imported, 150));
  EXPECT_EQ(track.separationS, 163);
  EXPECT_EQ(track.samples.size(), 4u);
}

TEST(SeparationDetection, Deceleration) {
  const auto rowsAtSpeeds = [](std::initializer_list<double> speeds, double dt) {
    // Straight north; speed in km/s per segment.
    TrackRows rows{{0, 0, 0, 0}};
    double lat = 0, t = 0;
    for (double v : speeds) {
      lat += v * dt / 111.19492664455873;
      t += dt;
      rows.push_back({lat, 0, 0, t});
    }
    return rows;
  };
  EXPECT_FALSE(detectSeparationTime(rowsAtSpeeds({1, 2, 3, 4, 5}, 20)));  // only speeds up
  const auto found = detectSeparationTime(rowsAtSpeeds({1, 2, 3, 1, 2, 3}, 20));
  ASSERT_TRUE(found);
  EXPECT_DOUBLE_EQ(*found, 60);  // accelerations at 40, 60, 80, 100: the drop sits at 60
  EXPECT_FALSE(detectSeparationTime(rowsAtSpeeds({1, 3, 1, 2, 3, 4}, 10)));  // drop at 25 s only
  EXPECT_FALSE(detectSeparationTime({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));  // no time column
  EXPECT_FALSE(detectSeparationTime({{0, 0, 0, 0}, {1, 0, 0, 10}}));
}

TEST(AscentTrack, SunlitUsesTheHorizonDip) {
  // Evening in Florida: ground dark, high altitude sunlit while the Sun is
  // above minus the dip at the sample's ground point.
  AscentTrackInputs in = inputs(TrajConfidence::imported);
  in.launchTime = base::DateTime::utc(2025, 3, 1, 23, 55);
  const TrackRows rows{{28.5, -80.6, 0, 0}, {28.5, -80.6, 100, 1}, {28.5, -80.6, 0.5, 2}};
  const auto track = buildAscentTrackFromRows(rows, in);
  const auto time = astro::astroTimeFromEpochMillis(in.launchTime.millisecondsSinceEpoch() + 1000);
  const astro::Observer ground{28.5, -80.6, 0};
  const auto sun = astro::computeEquatorial(astro::Body::Sun, time, ground, astro::EquatorEpoch::OfDate);
  const double sunAltitude = astro::computeHorizon(time, ground, sun.ra, sun.dec, astro::Refraction::None).altitude;
  const double dip = std::acos(6371 / 6471.0) * 180 / M_PI;
  EXPECT_NEAR(dip, 10.1, 0.05);
  // Dusk: the Sun is below the ground's horizon but above the dip at 100 km.
  ASSERT_LT(sunAltitude, -1);
  ASSERT_GT(sunAltitude, -dip);
  EXPECT_FALSE(track.samples[0].sunlit);  // altitude 0 is never sunlit
  EXPECT_TRUE(track.samples[1].sunlit);
  EXPECT_FALSE(track.samples[2].sunlit);  // the dip at 0.5 km is under a degree
  EXPECT_EQ(track.firstSunlitAltitudeKm, 100);
}

TEST(AscentTrack, FortyMinutesAfterCapeSunsetAPlumeAt80KmIsInShadow) {
  // The Sun sets at the Cape at about 23:23 UTC on 1 March 2025; 40 minutes
  // later it stands near -9.7 degrees, deeper than the 9.0 degree dip of an
  // 80 km plume, so only a plume above about 105 km over the pad is lit, and
  // an eastbound ascent flies into a still darker sky.
  AscentTrackInputs in = inputs(TrajConfidence::imported);
  in.launchTime = base::DateTime::utc(2025, 3, 2, 0, 3);
  const TrackRows rows{{28.5, -80.6, 80, 0}, {28.5, -80.6, 120, 1}, {28.5, -78.0, 120, 2}};
  const auto track = buildAscentTrackFromRows(rows, in);
  const auto time = astro::astroTimeFromEpochMillis(in.launchTime.millisecondsSinceEpoch());
  const astro::Observer pad{28.5, -80.6, 0};
  const auto sun = astro::computeEquatorial(astro::Body::Sun, time, pad, astro::EquatorEpoch::OfDate);
  EXPECT_NEAR(astro::computeHorizon(time, pad, sun.ra, sun.dec, astro::Refraction::None).altitude, -9.7, 0.15);
  EXPECT_FALSE(track.samples[0].sunlit);
  EXPECT_TRUE(track.samples[1].sunlit);
  EXPECT_FALSE(track.samples[2].sunlit) << "2.6 degrees east the Sun is about 2.3 degrees lower";
  EXPECT_EQ(track.firstSunlitAltitudeKm, 120);
}

TEST(AscentTrack, ObserverViewAndHighestSample) {
  AscentTrackInputs in = inputs(TrajConfidence::imported);
  in.observerLat = 28.6;
  in.observerLng = -80.4;
  const TrackRows rows{{28.5, -80.6, 0, 0}, {28.6, -80.4, 150, 100}, {29, -79.5, 150, 200}, {29.2, -79, 120, 300}};
  const auto track = buildAscentTrackFromRows(rows, in);
  EXPECT_NEAR(track.samples[1].elevationDeg, 90, 1e-9);
  EXPECT_NEAR(track.samples[0].downrangeKm, 0, 1e-9);
  // The first sample of greatest altitude gives the azimuth.
  EXPECT_NEAR(track.azimuth, 60.5, 0.5);
  in.azimuth = 42;
  EXPECT_EQ(buildAscentTrackFromRows(rows, in).azimuth, 42);
}

TEST(SeparationTime, FromTheLaunchRecord) {
  RocketLaunch launch;
  launch.timeline = {{12, "MECO", 150}, {7, "Stage 2 Separation", 155}};
  EXPECT_EQ(stageSeparationTime(launch), 155);
  launch.timeline = {{12, "x", 140}, {13, "any", 160}};
  EXPECT_EQ(stageSeparationTime(launch), 160);
  launch.timeline = {{4, "meco", 145}};
  EXPECT_EQ(stageSeparationTime(launch), 145);
  launch.timeline = {};
  EXPECT_FALSE(stageSeparationTime(launch));
  launch.stageSeparationOverrideS = 170;
  EXPECT_EQ(stageSeparationTime(launch), 170);
}

}  // namespace
}  // namespace orvane::aerospace
