/*
 * Checks the direction, distance and range rate of a satellite seen from a place on the ground.
 * The first test runs the tracker along a reference track and compares each instant with an
 * independently computed look from four sites. The others use hand-made vectors for the horizon
 * directions, and hand-made samples for the rules that pick the highest sample of a run and put
 * runs in order.
 */
#include "aerospace/satellites/core/look_angles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/satellites/core/satellite_track_reference.h"
#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;
using testing::ReferenceTrack;
using testing::referenceLook;

// Rounding to the nearest microsecond keeps a binary fraction just below the wanted value from
// losing one.
DateTime atUnixSeconds(double seconds) {
  return DateTime::fromMicrosecondsSinceEpoch(static_cast<std::int64_t>(std::llround(seconds * 1e6)), true);
}

// Sites north and south, east and west of Greenwich.
struct Site {
  double latitude, longitude;
};
constexpr Site kSites[] = {{48.85, 2.35}, {-33.87, 151.21}, {40.0, -105.0}, {64.1, -21.9}};

TEST(LookAngles, AgreeWithThePublishedOrbitAndErfa) {
  const ReferenceTrack track = ReferenceTrack::load();
  SatelliteTracker tracker = initOrbitPropagator(parseTle(track.line1 + "\n" + track.line2));
  int above = 0;
  for (const Site& site : kSites) {
    // The margins at both ends keep the half-second steps of the range rate check inside the
    // track.
    for (double t = track.start() + 7.5; t < track.end() - 10; t += 97.3) {
      SCOPED_TRACE(t);
      const SatelliteLookAngles look = satelliteLookAngles(tracker, atUnixSeconds(t), {site.latitude, site.longitude, 0});
      const testing::ReferenceLook reference = referenceLook(track, t, site.latitude, site.longitude);
      EXPECT_NEAR(look.elevationDeg, reference.elevation, 1e-3);
      EXPECT_NEAR(look.rangeKm, reference.range, 2e-3);
      // Near the zenith a tiny shift of position swings the azimuth widely, so it is compared only
      // below 85 degrees.
      if (reference.elevation < 85) {
        // The remainder folds the difference across north: 359.9996 against 0.0002 gives -0.0006
        // and not 359.9994.
        const double dAz = std::remainder(look.azimuthDeg - reference.azimuth, 360.0);
        EXPECT_NEAR(dAz, 0.0, 1e-3);
      }
      EXPECT_GE(look.azimuthDeg, 0.0);
      EXPECT_LT(look.azimuthDeg, 360.0);
      // The range rate against the change of the reference range over one second.
      const double rate =
          referenceLook(track, t + 0.5, site.latitude, site.longitude).range -
          referenceLook(track, t - 0.5, site.latitude, site.longitude).range;
      // The reference rate is the range half a second later minus the range half a second earlier,
      // so a positive rate means the satellite is receding.
      EXPECT_NEAR(look.rangeRateKmS, rate, 1e-4);
      above += reference.elevation > 0;
    }
  }
  // Makes sure the samples include satellites above the horizon, and not only looks through the
  // Earth.
  EXPECT_GT(above, 10);
}

TEST(LookAngles, HorizonDirections) {
  struct Case {
    TopocentricVector v;
    double azimuth, elevation;
  };
  const Case cases[] = {
      {{-100, 0, 0}, 0, 0},   // due north (south component negative): 0, not 360
      {{0, 100, 0}, 90, 0},   // due east
      {{100, 0, 0}, 180, 0},  // due south
      {{0, -100, 0}, 270, 0},
      {{0, 0, 400}, 180, 90},  // overhead
      {{-100, 0, 100}, 0, 45},
  };
  for (const Case& c : cases) {
    const HorizontalLookAngles look = lookAnglesFromSez(c.v);
    // Normalizing lets a full turn pass as 0 degrees here; the radian bounds below apply to the
    // raw azimuth.
    EXPECT_NEAR(base::normalizeDegrees(look.azimuth.degrees), c.azimuth, 1e-9);
    EXPECT_NEAR(look.elevation.degrees, c.elevation, 1e-9);
    EXPECT_GE(look.azimuth.radians, 0.0);
    EXPECT_LE(look.azimuth.radians, 2 * base::kPi);
  }
  EXPECT_NEAR(lookAnglesFromSez({0, 0, 400}).range, 400, 1e-12);

  // A satellite straight above a site: elevation 90, range its height over the site.
  const GeodeticPosition site = geodeticSiteOf({51.5, -0.1, 2.0});
  // The 2.0 given with the site does not reach its height, so the range overhead is the full 420.
  EXPECT_EQ(site.height, 0.0);
  GeodeticPosition above = site;
  above.height = 420;
  const HorizontalLookAngles overhead = lookAnglesFromSez(topocentricSez(site, geodeticToEcf(above)));
  EXPECT_NEAR(overhead.elevation.degrees, 90, 1e-6);
  EXPECT_NEAR(overhead.range, 420, 1e-9);
}

TEST(LookAngles, PassSampleCallbacks) {
  const auto sample = [](double elevation, int second) {
    return TimedLookSample{DateTime::utc(2024, 5, 2, 0, 0, second), {0, elevation, 0, 0}, true};
  };
  const TimedLookSample a = sample(10, 0), b = sample(10, 1), c = sample(20, 2);
  // Addresses are compared because a and b are equally high: on a tie the first argument itself is
  // returned.
  EXPECT_EQ(&higherLookSample(a, b), &a);
  EXPECT_EQ(&higherLookSample(a, c), &c);
  EXPECT_EQ(&higherLookSample(c, a), &c);
  const std::vector<TimedLookSample> low{sample(10, 0), sample(12, 30)};
  const std::vector<TimedLookSample> high{sample(30, 0), sample(25, 1)};
  const std::vector<TimedLookSample> lowLonger{sample(12, 0), sample(5, 90)};
  // The maximum decides first: 30 beats 12 although that run lasts 1 second against 30. Between
  // the two runs that peak at 12, the longer wins.
  EXPECT_TRUE(lookRunComesFirst(high, low));
  EXPECT_FALSE(lookRunComesFirst(low, high));
  EXPECT_TRUE(lookRunComesFirst(lowLonger, low));
  EXPECT_FALSE(lookRunComesFirst(low, lowLonger));
  // Below the horizon the maximum counts from 0: the longer run wins.
  const std::vector<TimedLookSample> belowShort{sample(-5, 0)};
  const std::vector<TimedLookSample> belowLong{sample(-8, 0), sample(-9, 60)};
  // Compared unclamped, -5 would beat -8 and the short run would come first.
  EXPECT_TRUE(lookRunComesFirst(belowLong, belowShort));
}

}  // namespace
}  // namespace orvane::aerospace
