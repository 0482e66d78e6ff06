/*
 * Checks the scene light that follows from the planning time and place: dimming by a solar
 * eclipse, skyglow, and the switch to neutral light. planAt writes time, place and Sun altitude
 * into the shared PlanningContext, and the functions under test read them from there without
 * arguments. Skyglow comes in through a port that the tests fill with lambdas. The planning state
 * outlives a test, so each test that depends on it calls planAt first.
 */
#include "viewfinder/scene/planning_time_lighting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "common/context/planning_context.h"
#include "support/scoped_port_fill.h"
#include "viewfinder/scene/ports.h"

namespace orvane::viewfinder {
namespace {

// Greatest eclipse of 8 April 2024 (NASA): 18:17:20 UTC at 25.29° N, 104.14° W.
constexpr double kLatitude = 25.29;
constexpr double kLongitude = -104.14;
constexpr std::int64_t kGreatestEclipseMs = 1712600240000;

// Puts the planning positions at a time and place with the Sun at `sunAltitude`.
void planAt(std::int64_t utcMs, double sunAltitude, double latitude = kLatitude, double longitude = kLongitude) {
  common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  positions.setTime(base::DateTime::fromMillisecondsSinceEpoch(utcMs, true));
  positions.setLocation(latitude, longitude);
  astro::sky::SkyBodyComputation sky;
  sky.numbers.sunAltitude = sunAltitude;
  sky.numbers.sunAzimuth = 150;
  sky.numbers.moonAltitude = 20;
  sky.numbers.moonAzimuth = 90;
  common::applySkyBodyPositions(positions, sky, false);
}

TEST(PlanningTimeLighting, TheSolarEclipseOfThePlanningTimeAndPlace) {
  planAt(kGreatestEclipseMs, 69);
  const EclipseDimming total = eclipseDimming();
  EXPECT_TRUE(total.total);
  EXPECT_FALSE(total.annular);
  EXPECT_EQ(total.darkness, 1);
  EXPECT_EQ(total.obscuration, 1);
  EXPECT_TRUE(sceneLightingNow().solar.total);

  // Three quarters of an hour before: partial, barely dimmed.
  planAt(kGreatestEclipseMs - 2'700'000, 62);
  const EclipseDimming partial = eclipseDimming();
  EXPECT_FALSE(partial.total);
  EXPECT_GT(partial.obscuration, 0.1);
  EXPECT_LT(partial.obscuration, 0.9);
  // The fifth power keeps a partial eclipse bright: half the Sun covered gives 0.5^5 = 0.03, about
  // 3 % darkness.
  EXPECT_NEAR(partial.darkness, std::pow(partial.obscuration, 5), 1e-12);
  // Two and a half hours before, the Moon has not reached the Sun.
  planAt(kGreatestEclipseMs - 9'000'000, 35);
  EXPECT_EQ(eclipseDimming().obscuration, 0);

  // The same instant with the Sun given as down, and a place far away.
  planAt(kGreatestEclipseMs, -1.5);
  EXPECT_EQ(eclipseDimming(), EclipseDimming{});
  // Here the Sun is up, but 40° S, 100° E lies outside the eclipse, so the place alone decides.
  planAt(kGreatestEclipseMs, 30, -40, 100);
  EXPECT_EQ(eclipseDimming(), EclipseDimming{});
}

TEST(PlanningTimeLighting, SkyglowOfTheLoadedDome) {
  {
    // A port with no functions set must give 0 rather than a call to an empty function.
    orvane::testing::ScopedPortFill<SceneSkyglowPort> none(sceneSkyglowPort, [](SceneSkyglowPort&) {});
    EXPECT_EQ(currentSkyglowFactor(), 0);
  }
  struct Row {
    std::optional<double> glow;
    double level, factor;
  };
  // The factor is glow × level, held to 0..1: 0.6 × 0.5 = 0.3, 1.6 × 1 is cut to 1, and 0.5 × -1
  // is raised to 0. No glow loaded gives 0 whatever the level.
  const Row rows[] = {{std::nullopt, 0.8, 0}, {0.6, 0.5, 0.3}, {0.9, 1, 0.9}, {1.6, 1, 1}, {0.5, -1, 0}};
  for (const Row& r : rows) {
    orvane::testing::ScopedPortFill<SceneSkyglowPort> port(sceneSkyglowPort, [&](SceneSkyglowPort& p) {
      p.loadedOverallGlow = [&] { return r.glow; };
      p.placeSkyglowLevel = [&] { return r.level; };
    });
    EXPECT_DOUBLE_EQ(currentSkyglowFactor(), r.factor);
  }
}

TEST(PlanningTimeLighting, TheSettingChoosesTheNeutralLight) {
  planAt(kGreatestEclipseMs - 9'000'000, 35);
  EXPECT_EQ(currentSceneLighting(false), neutralSceneLighting);
  const SceneLighting day = currentSceneLighting(true);
  EXPECT_EQ(day, planningTimeLighting());
  // The vertical part of a unit vector towards the Sun: sin 35° is about 0.574.
  EXPECT_NEAR(day.lightUp, std::sin(35 * std::numbers::pi / 180), 1e-12);
  EXPECT_EQ(day.shadowStrength, 1);

  orvane::testing::ScopedPortFill<SceneSkyglowPort> port(sceneSkyglowPort, [](SceneSkyglowPort& p) {
    p.loadedOverallGlow = [] { return std::optional<double>(0.5); };
    p.placeSkyglowLevel = [] { return 1.0; };
  });
  planAt(kGreatestEclipseMs - 9'000'000, -30);
  // The port gives 0.5 × 1.0 = 0.5, of which the lighting takes 0.42 with the Sun at -30°: 0.21.
  EXPECT_NEAR(currentSceneLighting(true).skyglow, 0.42 * 0.5, 1e-12);
}

}  // namespace
}  // namespace orvane::viewfinder
