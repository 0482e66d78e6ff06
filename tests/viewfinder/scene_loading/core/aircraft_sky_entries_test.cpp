/*
 * Checks how live aircraft reports become entries in an observer's sky: azimuth, elevation and
 * distance now, a point ahead, and a predicted path of 25 samples. Expected angles are reference
 * numbers or are worked out on a sphere, and are compared to within 1e-9 degrees. Further tests
 * cover which altitude reading is used, which aircraft are skipped, and how predicted heights are
 * kept between the ground and a ceiling.
 */
#include "viewfinder/scene_loading/core/aircraft_sky_entries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

// The references below come from a separate computation: positions as
// vectors from the centre of the 6,371 km sphere, directions in the
// observer's east-north-up frame, points ahead by rotating the unit vector.
const AircraftSkyObserver kValley{.latitude = 46, .longitude = 7, .altitude = 500};
const AircraftSkyObserver kSummit{.latitude = 46, .longitude = 7, .altitude = 3000};

common::LiveAircraft cruising() {
  common::LiveAircraft aircraft;
  aircraft.icao = "4b1805";
  // The spaces around the callsign are there to be trimmed: the entry's name is expected without
  // them.
  aircraft.callsign = " SWR123 ";
  aircraft.latitude = 46.2;
  aircraft.longitude = 7.3;
  aircraft.track = 70;
  aircraft.groundSpeed = 450;
  aircraft.verticalRate = 1200;
  aircraft.geometricAltitudeMsl = 35000;
  return aircraft;
}

// Gives only a barometric altitude, in feet, and no movement; tests add speed, track and climb as
// they need them.
common::LiveAircraft at(double latitude, double longitude, double feet) {
  common::LiveAircraft aircraft;
  aircraft.icao = "abc123";
  aircraft.latitude = latitude;
  aircraft.longitude = longitude;
  aircraft.barometricAltitude = feet;
  return aircraft;
}

TEST(AircraftSkyEntriesTest, EntryOfACruisingAircraft) {
  const auto entry = buildLiveAircraftSkyEntry(cruising(), kValley, "airliner");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, "SWR123");
  EXPECT_EQ(entry->icao, "4b1805");
  EXPECT_EQ(entry->iconName, "airliner");
  EXPECT_DOUBLE_EQ(entry->altitudeFeet, 35000);
  EXPECT_NEAR(entry->azimuth, 46.01812752346293, 1e-9);
  EXPECT_NEAR(entry->elevation, 17.42380412435854, 1e-9);
  EXPECT_NEAR(entry->slantDistance, 33686.73073436448, 1e-5);
  EXPECT_NEAR(entry->aheadAzimuth, 48.60002104247727, 1e-9);
  EXPECT_NEAR(entry->aheadElevation, 15.68807619160545, 1e-9);
  // 25 samples at 20 s steps reach from now to 480 s ahead, so indices 12 and 24 below are 4 and 8
  // minutes away.
  ASSERT_EQ(entry->skyPath.size(), 25u);
  struct Sample {
    std::size_t index;  // 20 s apart
    double azimuth;
    double elevation;
  };
  for (const Sample& s :
       {Sample{0, 46.01812752346293, 17.42380412435854}, Sample{12, 61.12657074477379, 7.316667180786475},
        Sample{24, 64.52542578029457, 4.6621807515090445}}) {
    EXPECT_NEAR(entry->skyPath[s.index].first, s.azimuth, 1e-9) << s.index;
    EXPECT_NEAR(entry->skyPath[s.index].second, s.elevation, 1e-9) << s.index;
  }
}

// The readings are added from the least preferred to the most preferred, so each new one must
// replace the answer before it. With none present there is no altitude rather than 0.
TEST(AircraftSkyEntriesTest, FirstPresentAltitudeReading) {
  common::LiveAircraft aircraft;
  EXPECT_FALSE(firstAltitudeFeet(aircraft));
  aircraft.barometricAltitude = 1000;
  EXPECT_EQ(firstAltitudeFeet(aircraft), 1000);
  aircraft.barometricAltitudeQnh = 1100;
  EXPECT_EQ(firstAltitudeFeet(aircraft), 1100);
  aircraft.geometricAltitude = 1200;
  EXPECT_EQ(firstAltitudeFeet(aircraft), 1200);
  aircraft.geometricAltitudeMsl = 1300;
  EXPECT_EQ(firstAltitudeFeet(aircraft), 1300);
}

TEST(AircraftSkyEntriesTest, AircraftBelowTheHorizonOrOverheadAreSkipped) {
  struct Case {
    std::string name;
    common::LiveAircraft aircraft;
    bool kept;
    // Compared only where the aircraft is kept; the 0 of the skipped cases is a filler.
    double elevation;
  };
  // About 55.6 km north of a 3000 m summit.
  const std::vector<Case> cases = {
      {"half a degree below", at(46.5, 7, 9040), true, -0.5019629216755307},
      {"a degree and a half below", at(46.5, 7, 5860), false, 0},
      {"over the observer", at(46, 7, 30000), false, 0},
  };
  for (const Case& c : cases) {
    const auto entry = buildLiveAircraftSkyEntry(c.aircraft, kSummit, "");
    // Stops the test on a mismatch.
    ASSERT_EQ(entry.has_value(), c.kept) << c.name;
    if (entry) EXPECT_NEAR(entry->elevation, c.elevation, 1e-9) << c.name;
  }
  const std::vector<common::LiveAircraft> feed = {at(46.5, 7, 5860), cruising(), at(46.5, 7, 9040)};
  const auto entries =
      buildLiveAircraftSkyEntries(feed, kSummit, [](const common::LiveAircraft& a) { return "icon-" + a.icao; });
  // The first aircraft of the feed is dropped and the other two keep their order.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].icao, "4b1805");
  EXPECT_EQ(entries[0].iconName, "icon-4b1805");
  EXPECT_EQ(entries[1].icao, "abc123");
}

TEST(AircraftSkyEntriesTest, StationaryClimbStopsAtTheCeiling) {
  // 19,900 m climbing 3000 ft/min: 304.8 m in the first 20 s, so every later
  // sample is at 20,000 m.
  common::LiveAircraft aircraft = at(46.3, 7, 19900 / 0.3048);
  // With no ground speed the track of 123 has no effect, so the aircraft stays due north at
  // azimuth 0.
  aircraft.groundSpeed = 0;
  aircraft.track = 123;
  aircraft.verticalRate = 3000;
  const std::vector<AircraftSkyPoint> path = predictAircraftSkyPath(aircraft, kValley);
  ASSERT_EQ(path.size(), 25u);
  // Sample 0 is the present position, before any climb; the next would be at 20,204.8 m without
  // the ceiling.
  EXPECT_NEAR(path[0].second, 29.99075237920062, 1e-9);
  for (std::size_t n = 0; n < path.size(); ++n) {
    EXPECT_NEAR(path[n].first, 0, 1e-9) << n;
    if (n > 0) EXPECT_NEAR(path[n].second, 30.118637053609238, 1e-9) << n;
  }
}

TEST(AircraftSkyEntriesTest, PathLeavesOutSamplesOverTheObserver) {
  common::LiveAircraft overhead = at(46, 7, 10000);
  overhead.groundSpeed = 0;
  // Straight above the observer there is no direction to give, and without speed this holds for
  // all samples, so the path is empty.
  EXPECT_TRUE(predictAircraftSkyPath(overhead, kValley).empty());
  // Descending below the ground keeps it on the ground.
  common::LiveAircraft landing = at(46.1, 7, 100);
  landing.groundSpeed = 0;
  // From 100 ft, or 30.48 m, this descent reaches height 0 after 2 s, well before the second
  // sample.
  landing.verticalRate = -3000;
  const auto path = predictAircraftSkyPath(landing, kValley);
  ASSERT_EQ(path.size(), 25u);
  const double radius = 6371000;
  const double angle = 0.1 * std::numbers::pi / 180;  // 0.1 degree of arc due north
  // Elevation of a point at height 0 seen from 500 m, from its vertical and horizontal offsets. It
  // comes to about −2.6°, lower than an aircraft for which no entry is built, yet the path keeps
  // the sample.
  const double ground =
      std::atan2(std::cos(angle) * radius - (500 + radius), radius * std::sin(angle)) * 180 / std::numbers::pi;
  EXPECT_NEAR(path.back().second, ground, 1e-9);
}

}  // namespace
}  // namespace orvane::viewfinder
