/*
 * Checks how samples of a satellite pass, given as seconds from rise, azimuth and elevation,
 * become right ascension and declination. Expected right ascensions start from the engine's local
 * sidereal time and are compared as wrapped differences. The first test uses directions whose
 * answer follows from the latitude alone; the second takes hour angle and declination from ERFA.
 */
#include "aerospace/satellites/core/pass_sky_track.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;

// The local apparent sidereal time in degrees at an instant.
double localSiderealDegrees(const DateTime& instant, double longitude) {
  const double ut = static_cast<double>(instant.millisecondsSinceEpoch() - 946'728'000'000) / 86'400'000.0;
  // Sidereal time comes in hours, so 15 degrees per hour turns it into an angle, to which east
  // longitude adds.
  return base::normalizeDegrees(astro::siderealTime(astro::AstroTime(ut)) * 15 + longitude);
}

// Lies within ±180, so 359.9999 against 0.0001 gives -0.0002 and not almost a full turn.
double raDifference(double a, double b) { return std::remainder(a - b, 360.0); }

TEST(PassSkyTrack, ZenithAndSouthPoint) {
  const DateTime start = DateTime::utc(2024, 5, 2, 21, 14, 3);
  for (const auto& [latitude, longitude] : {std::pair{48.85, 2.35}, {-33.87, 151.21}, {64.1, -21.9}}) {
    SCOPED_TRACE(latitude);
    const SkyTrackContext context{start, {latitude, longitude, 0}, 1};
    const EquatorialSkySample zenith = horizontalToEquatorialSample({12.5, 0, 90}, context);
    EXPECT_EQ(zenith.secondsFromRise, 12.5);
    EXPECT_NEAR(zenith.declination, latitude, 1e-6);
    // The sky turns about 0.05 degrees in 12.5 s, far beyond the tolerance, so the sample's own
    // time must count.
    EXPECT_NEAR(raDifference(zenith.rightAscension, localSiderealDegrees(start.add(base::Duration::milliseconds(12500)),
                                                                         longitude)),
                0.0, 1e-5);
    EXPECT_GE(zenith.rightAscension, 0.0);
    EXPECT_LT(zenith.rightAscension, 360.0);
    const EquatorialSkySample south = horizontalToEquatorialSample({0, 180, 0}, context);
    // South of the zenith by 90 degrees; in the south that passes the pole.
    const double expected = latitude >= 0 ? latitude - 90 : -180 - (latitude - 90);
    // At 48.85 this expects -41.15; at -33.87 it is -180 + 123.87 = -56.13.
    EXPECT_NEAR(south.declination, expected, 1e-6);
  }
}

// Against ERFA's horizon to hour angle and declination, for the sidereal time
// of the engine; the time scale stretches the seconds.
TEST(PassSkyTrack, AgreesWithErfaAlongATrack) {
  const DateTime start = DateTime::utc(2024, 5, 2, 21, 14, 3);
  const double latitude = 40.0, longitude = -105.0;
  const SkyTrackContext context{start, {latitude, longitude, 0}, 2};
  for (const SkyPathSample sample : {SkyPathSample{0, 310, 12}, {40, 20, 55}, {80, 95, 80}, {160, 140, 20}}) {
    const EquatorialSkySample converted = horizontalToEquatorialSample(sample, context);
    double hourAngle = 0, declination = 0;
    eraAe2hd(base::toRadians(sample.azimuth), base::toRadians(sample.elevation), base::toRadians(latitude), &hourAngle,
             &declination);
    // With a time scale of 2, the sample at 160 s belongs to 80 s after the start.
    const DateTime at = start.add(base::Duration::microseconds(static_cast<std::int64_t>(sample.secondsFromRise / 2 * 1e6)));
    EXPECT_NEAR(converted.declination, base::toDegrees(declination), 1e-6);
    EXPECT_NEAR(raDifference(converted.rightAscension, localSiderealDegrees(at, longitude) - base::toDegrees(hourAngle)),
                0.0, 1e-5);
  }
}

}  // namespace
}  // namespace orvane::aerospace
