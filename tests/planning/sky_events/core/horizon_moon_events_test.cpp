#include "planning/sky_events/core/horizon_moon_events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orvane::planning {
namespace {

// A dark moonrise: the Moon due east beside the band's apex, 15 % lit.
MoonCrossingSky darkRise() {
  MoonCrossingSky sky;
  sky.timeMicroseconds = 1'000'000;
  sky.rising = true;
  sky.litFraction = 0.5;
  sky.sunAltitude = -30;
  sky.sunAzimuth = 300;
  sky.moonAltitude = 0.2;
  sky.moonAzimuth = 90;
  sky.archApex = [] { return astro::sky::MilkyWayArchApex{40, 100, 10}; };
  sky.yallopQ = [] { return 0.1; };
  return sky;
}

std::string kindsOf(const std::vector<SkyEventRecord>& records) {
  std::string kinds;
  for (const SkyEventRecord& r : records) kinds += std::string(kinds.empty() ? "" : ",") + std::string(skyEventKindName(r.kind));
  return kinds;
}

std::vector<SkyEventRecord> eventsOf(const MoonCrossingSky& sky, bool hilalEvening = false) {
  std::vector<SkyEventRecord> out;
  addMoonCrossingEvents(out, sky, HorizonMoonLimits{}, hilalEvening);
  return out;
}

TEST(HorizonMoonEventsTest, GalaxyEyeNeedsTheApexWithinItsLimitsNearTheMoonInTheNight) {
  const struct {
    double apexAltitude, apexAzimuth, centreAltitude, sunAltitude;
    std::string kinds;
  } cases[] = {
      {40, 100, 10, -30, "galaxyEye"},
      {40, 100, -5, -30, "galaxyEyeWinter"},  // the centre below the horizon
      {60.0, 100, 10, -30, "galaxyEye"},       // the upper limit counts
      {60.1, 100, 10, -30, ""},
      {20.0, 100, 10, -30, "galaxyEye"},
      {19.9, 100, 10, -30, ""},
      {40, 134.9, 10, -30, "galaxyEye"},
      {40, 135, 10, -30, ""},  // 45° away
      {40, 40, 10, -30, ""},   // 50° the other way
      {40, 100, 10, -18, ""},  // the Sun must be below the night altitude
  };
  for (const auto& c : cases) {
    MoonCrossingSky sky = darkRise();
    sky.archApex = [c] { return astro::sky::MilkyWayArchApex{c.apexAltitude, c.apexAzimuth, c.centreAltitude}; };
    sky.sunAltitude = c.sunAltitude;
    EXPECT_EQ(kindsOf(eventsOf(sky)), c.kinds) << c.apexAltitude << " " << c.apexAzimuth << " " << c.sunAltitude;
  }
  const SkyEventRecord eye = eventsOf(darkRise()).front();
  EXPECT_EQ(eye.timeMicroseconds, 1'000'000);
  EXPECT_EQ(eye.value, 40);
  EXPECT_EQ(eye.extra1, 100);   // the apex azimuth
  EXPECT_EQ(eye.extra2, 0.2);   // the Moon's altitude
  EXPECT_EQ(eye.extra3, 90);    // and azimuth
  EXPECT_EQ(eye.extra4, 0.5);   // its lit fraction
}

TEST(HorizonMoonEventsTest, BeltOfVenusNeedsTwilightAndTheMoonOppositeTheSun) {
  const struct {
    bool rising;
    double sunAltitude, sunAzimuth;
    std::string kinds;
  } cases[] = {
      {true, -3, 270, "beltOfVenusMoonrise"},
      {false, -3, 270, "beltOfVenusMoonset"},
      {true, -1, 270, "beltOfVenusMoonrise"},
      {true, -6, 270, "beltOfVenusMoonrise"},
      {true, -0.5, 270, ""},  // the Sun not yet low enough
      {true, -6.1, 270, ""},
      {true, -3, 305, "beltOfVenusMoonrise"},  // 35° off the antisolar point
      {true, -3, 306, ""},
      {true, -3, 230, ""},  // wraps: 40° the other way
  };
  for (const auto& c : cases) {
    MoonCrossingSky sky = darkRise();
    sky.rising = c.rising;
    sky.sunAltitude = c.sunAltitude;
    sky.sunAzimuth = c.sunAzimuth;
    const auto events = eventsOf(sky);
    EXPECT_EQ(kindsOf(events), c.kinds) << c.sunAltitude << " " << c.sunAzimuth;
    if (!events.empty()) EXPECT_EQ(events.front().value, 50);  // percent lit
  }
}

TEST(HorizonMoonEventsTest, ThinCrescentsAreHornsOrEyebrows) {
  const struct {
    bool rising;
    double litFraction, sunAltitude, sunAzimuth, q;
    bool hilalEvening;
    std::string kinds;
  } cases[] = {
      {true, 0.1, -8, 92, 0.1, false, "hornMoon"},          // Sun below the Moon, 2° off
      {true, 0.1, -8, 100, 0.1, false, "eyebrowMoonrise"},  // 10° off: no horn
      {false, 0.1, -8, 200, 0.1, false, "eyebrowMoonset"},
      {false, 0.1, -8, 200, 0.1, true, ""},                // that evening has its hilāl
      {true, 0.1, -8, 200, 0.1, true, "eyebrowMoonrise"},  // its moonrise is still examined
      {true, 0.05, -8, 200, 0.1, false, "eyebrowMoonrise"},
      {true, 0.049, -8, 200, 0.1, false, ""},
      {true, 0.25, -8, 200, 0.1, false, ""},
      {true, 0.1, 0, 200, 0.1, false, ""},  // the Sun up
      {true, 0.1, -8, 200, -0.232, false, "eyebrowMoonrise"},
      {true, 0.1, -8, 200, -0.233, false, ""},
      // With the Sun at -0.5° no belt of Venus, but a crescent still.
      {true, 0.1, -0.5, 270, 0.1, false, "eyebrowMoonrise"},
  };
  for (const auto& c : cases) {
    MoonCrossingSky sky = darkRise();
    sky.rising = c.rising;
    sky.litFraction = c.litFraction;
    sky.sunAltitude = c.sunAltitude;
    sky.sunAzimuth = c.sunAzimuth;
    sky.yallopQ = [q = c.q] { return q; };
    sky.archApex = [] { return astro::sky::MilkyWayArchApex{80, 0, 10}; };
    const auto events = eventsOf(sky, c.hilalEvening);
    EXPECT_EQ(kindsOf(events), c.kinds) << c.litFraction << " " << c.sunAltitude << " " << c.sunAzimuth << " " << c.q;
    if (!events.empty()) EXPECT_NEAR(*events.front().value, 100 * c.litFraction, 1e-9);
  }
}

TEST(HorizonMoonEventsTest, AFailingFigureStopsTheCrossingButKeepsItsEarlierEvents) {
  MoonCrossingSky sky = darkRise();
  sky.litFraction = 0.1;
  sky.sunAltitude = -3;
  sky.sunAzimuth = 270;
  sky.yallopQ = []() -> double { throw std::runtime_error("no q"); };
  std::vector<SkyEventRecord> out;
  EXPECT_THROW(addMoonCrossingEvents(out, sky, HorizonMoonLimits{}, false), std::runtime_error);
  EXPECT_EQ(kindsOf(out), "beltOfVenusMoonrise");
}

TEST(HorizonMoonEventsTest, AzimuthDistanceWrapsIntoHalfATurn) {
  const struct {
    double a, b, distance;
  } cases[] = {{10, 350, 20}, {350, 10, 20}, {0, 180, 180}, {90, 450, 0}, {-10, 10, 20}, {0, 540 + 30, 150}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(azimuthDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
}

}  // namespace
}  // namespace orvane::planning
