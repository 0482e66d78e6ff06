/*
 * Builds the paths of the Sun and of the Milky Way's core across the sky, the first by unpacking a
 * flat list of numbers and the second by computing hourly directions.
 */
#include "viewfinder/overlays/core/ar_sky_paths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane::viewfinder {
namespace {

TEST(ArSkyPaths, TheSunPathTakesTheFirstTwoNumbersOfEachSample) {
  // A sample is four numbers with altitude before azimuth. Nine numbers make two samples, and the
  // single 30 left over is dropped.
  const std::vector<double> samples = {10, 90, -5, 270, 20, 120, -6, 280, 30};
  const std::vector<SkyDirection> path = sunPathOfSamples(samples);
  ASSERT_EQ(path.size(), 2u) << "a trailing partial sample is left out";
  EXPECT_EQ(path[0], (SkyDirection{.azimuth = 90, .altitude = 10}));
  EXPECT_EQ(path[1], (SkyDirection{.azimuth = 120, .altitude = 20}));
}

TEST(ArSkyPaths, TheCorePathCoversADayAndCulminatesAtItsMeridianAltitude) {
  // From the equator the core (declination −28.94°) culminates 61.06° up in
  // the south; hourly samples miss the top by at most half an hour.
  const std::vector<SkyDirection> path = milkyWayCorePath(base::DateTime::utc(2024, 6, 15), 0, 0);
  // Hourly steps from 0 to 24 with both ends included make 25 points.
  ASSERT_EQ(path.size(), 25u);
  const auto top = std::max_element(path.begin(), path.end(),
                                    [](const SkyDirection& a, const SkyDirection& b) { return a.altitude < b.altitude; });
  // Half an hour is 7.5° of hour angle, which lowers the core by about 0.9° and shifts its azimuth
  // by about 13°. Both tolerances leave room for that.
  EXPECT_NEAR(top->altitude, 61.06, 1.2);
  EXPECT_NEAR(top->azimuth, 180, 20);
  const auto bottom = std::min_element(path.begin(), path.end(),
                                       [](const SkyDirection& a, const SkyDirection& b) { return a.altitude < b.altitude; });
  EXPECT_NEAR(bottom->altitude, -61.06, 1.2);
}

}  // namespace
}  // namespace orvane::viewfinder
