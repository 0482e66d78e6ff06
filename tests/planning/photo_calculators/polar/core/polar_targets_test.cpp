/*
 * Checks which bodies and stars are offered as polar targets under a given sky, and the arithmetic
 * of the mount correction. The list tests name no fixed instant: firstMinuteWith searches for a
 * minute with the wanted Sun altitude and Moon state, polarTargetsAt builds the list for it, and
 * findTarget or has looks entries up by id. The small catalogue and the name callbacks are made up
 * here, so that each expected entry and its label can be told apart.
 */
#include "planning/photo_calculators/polar/core/polar_targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "base/angle_math.h"
#include "planning/photo_calculators/polar/core/polar_quick_reference.h"

namespace orvane::planning {
namespace {

// The catalogue below relies on this latitude: a star's lowest altitude is its declination minus
// 45, so 25° for the lowest named one, at declination 70.
constexpr double kLatitude = 45;
constexpr double kLongitude = 10;

// The prefixes show which callback made a name: "body Sun" came from body, "star Bright" from
// star, and a bare "Polaris" from poleStar.
PolarTargetNames testNames() {
  return {.body = [](std::string_view english) { return "body " + std::string(english); },
          .star = [](std::string_view name) { return "star " + std::string(name); },
          .poleStar = [](bool northern) { return std::string(northern ? "Polaris" : "Sigma Octantis"); }};
}

// The first minute of 2026-03-10 onward (over two weeks) at which the Sun's
// altitude lies in [low, high) and the Moon's is as asked.
base::DateTime firstMinuteWith(double latitude, double longitude, double low, double high, bool moonUp) {
  const base::DateTime start = base::DateTime::utc(2026, 3, 10);
  for (int minute = 0; minute < 14 * 24 * 60; ++minute) {
    const base::DateTime t = base::DateTime::fromMillisecondsSinceEpoch(
        start.millisecondsSinceEpoch() + static_cast<std::int64_t>(minute) * 60000, true);
    const double sun = bodyHorizontal(astro::Body::Sun, t, latitude, longitude).altitude;
    const double moon = bodyHorizontal(astro::Body::Moon, t, latitude, longitude).altitude;
    // The band is half-open, and a Moon at exactly 0° counts as down. With moonUp false the Moon
    // has to be down; it is not merely ignored.
    if (sun >= low && sun < high && (moon > 0) == moonUp) return t;
  }
  // ADD_FAILURE records the failure but does not stop the test, so the caller goes on with the
  // start time and may report further mismatches that only follow from this one.
  ADD_FAILURE() << "no such minute";
  return start;
}

// Magnitudes 1.5 and 1.6 sit on either side of the faintest one listed. The unnamed star, at 0.0,
// is bright enough, so only its missing name can keep it out.
std::vector<common::CatalogueStar> testStars() {
  // Circumpolar at latitude 45, so always above the horizon there.
  return {
      {"Bright", 1.0, 80.0, -1.5},  {"Middle", 7.0, 70.0, 1.2},  {"Limit", 13.0, 75.0, 1.5},
      {"Faint", 19.0, 85.0, 1.6},   {std::nullopt, 4.0, 60.0, 0.0},  // unnamed: never listed
  };
}

// Returns a copy of the first match, which stays usable whatever happens to the vector.
std::optional<PolarTarget> findTarget(const std::vector<PolarTarget>& targets, std::string_view id) {
  const auto it = std::find_if(targets.begin(), targets.end(), [&](const PolarTarget& t) { return t.id == id; });
  if (it == targets.end()) return std::nullopt;
  return *it;
}

bool has(const std::vector<PolarTarget>& targets, std::string_view id) { return findTarget(targets, id).has_value(); }

TEST(PolarTargets, DarknessLimitByMagnitude) {
  struct Case {
    double magnitude;
    double limit;
  };
  // The pairs straddle the steps: below 0 the Sun must reach −6, from 0 to below 1 it must reach
  // −12, and from 1 on −18.
  const Case cases[] = {{-4.5, -6}, {-0.01, -6}, {0, -12}, {0.99, -12}, {1, -18}, {1.5, -18}, {5.42, -18}};
  for (const Case& c : cases) EXPECT_EQ(darknessLimitDeg(c.magnitude), c.limit) << c.magnitude;
}

TEST(PolarTargets, TwilightWithTheMoonDownGivesAnEmptyList) {
  const std::vector<common::CatalogueStar> stars = testStars();
  // Civil twilight: the Sun is down but no body is dark-sky enough yet.
  const base::DateTime t = firstMinuteWith(kLatitude, kLongitude, -5.5, -0.5, false);
  // Even magnitude −4.5 has a limit of −6, which a Sun between −5.5 and −0.5 has not reached.
  EXPECT_TRUE(polarTargetsAt(t, kLatitude, kLongitude, &stars, testNames()).empty());
}

TEST(PolarTargets, DaylightListsTheSunButNotThePoleStar) {
  const std::vector<common::CatalogueStar> stars = testStars();
  const base::DateTime t = firstMinuteWith(kLatitude, kLongitude, 20, 40, false);
  const std::vector<PolarTarget> targets = polarTargetsAt(t, kLatitude, kLongitude, &stars, testNames());
  const std::optional<PolarTarget> sun = findTarget(targets, "sun");
  // Stops the test here if the Sun is missing, since the next lines dereference the optional.
  ASSERT_TRUE(sun);
  EXPECT_EQ(sun->name, "body Sun");
  EXPECT_FALSE(sun->magnitude);
  EXPECT_FALSE(has(targets, "star_Polaris"));
  EXPECT_FALSE(has(targets, "star_Bright"));
}

TEST(PolarTargets, StarsNeedTheDarknessOfTheirMagnitude) {
  const std::vector<common::CatalogueStar> stars = testStars();
  struct Case {
    double sunLow, sunHigh;
    bool bright, middle, pole;
  };
  // Bands on either side of each limit (a minute moves the Sun by at most 0.25°).
  const Case cases[] = {
      {-6.3, -6.05, true, false, false},    // below −6: magnitude −1.5 only
      {-5.95, -5.7, false, false, false},   // above −6: none
      {-12.3, -12.05, true, false, true},   // the pole star from −12
      {-11.95, -11.7, true, false, false},
      {-18.3, -18.05, true, true, true},    // magnitudes 1 to 1.5 from −18
      {-17.95, -17.7, true, false, true},
  };
  // For example, with the Sun near −12.1 Bright (limit −6) and the pole star are listed, but
  // Middle, at magnitude 1.2, still waits for −18.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sunLow);
    const base::DateTime t = firstMinuteWith(kLatitude, kLongitude, c.sunLow, c.sunHigh, false);
    const std::vector<PolarTarget> targets = polarTargetsAt(t, kLatitude, kLongitude, &stars, testNames());
    EXPECT_EQ(has(targets, "star_Bright"), c.bright);
    EXPECT_EQ(has(targets, "star_Middle"), c.middle);
    EXPECT_EQ(has(targets, "star_Limit"), c.middle);  // 1.5 is still taken
    EXPECT_EQ(has(targets, "star_Polaris"), c.pole);
    EXPECT_FALSE(has(targets, "star_Faint"));  // 1.6 never
    EXPECT_FALSE(has(targets, "sun"));
    // A bare "star_" is the id an unnamed star would get if its missing name were taken as empty
    // text.
    for (const PolarTarget& target : targets) EXPECT_NE(target.id, "star_");
  }
}

TEST(PolarTargets, DarkSkyListIsSortedByPoleDistanceWithNamesAndMagnitudes) {
  const std::vector<common::CatalogueStar> stars = testStars();
  const base::DateTime t = firstMinuteWith(kLatitude, kLongitude, -40, -20, false);
  const std::vector<PolarTarget> targets = polarTargetsAt(t, kLatitude, kLongitude, &stars, testNames());
  // At least Polaris, Bright, Middle and Limit must be there; planets add to that only when they
  // are up. The assertion also guards the front() calls below.
  ASSERT_GE(targets.size(), 4u);
  EXPECT_TRUE(std::is_sorted(targets.begin(), targets.end(), [](const PolarTarget& a, const PolarTarget& b) {
    return a.poleDistanceDeg < b.poleDistanceDeg;
  }));
  EXPECT_EQ(targets.front().id, "star_Polaris");  // 0.7° from the pole
  EXPECT_EQ(targets.front().name, "Polaris");
  EXPECT_DOUBLE_EQ(*targets.front().magnitude, 1.98);
  EXPECT_NEAR(targets.front().poleDistanceDeg, 0.7, 0.1);
  const std::optional<PolarTarget> bright = findTarget(targets, "star_Bright");
  ASSERT_TRUE(bright);
  EXPECT_EQ(bright->name, "star Bright");
  EXPECT_DOUBLE_EQ(*bright->magnitude, -1.5);
  // Declination 80 (J2000) lies about 10° from the pole; precession since 2000 moves it by 0.15°.
  EXPECT_NEAR(bright->poleDistanceDeg, 10, 0.3);
  for (const PolarTarget& target : targets) {
    EXPECT_GT(target.altitudeDeg, 0) << target.id;
    if (target.id.starts_with("planet_")) {
      // "planet_" has seven characters, so the rest of the id is the English name handed to the
      // body callback: planet_Mars must be called "body Mars".
      EXPECT_EQ(target.name, "body " + target.id.substr(7));
      EXPECT_TRUE(target.magnitude);
    }
  }
}

TEST(PolarTargets, SouthernPoleStarAlsoNeedsTwelveDegrees) {
  const double latitude = -33.9;
  const double longitude = 18.4;
  // Each band lies just to one side of −12. By its magnitude of 5.42 this star would need −18 and
  // would miss the 1.5 cut, so the pole star follows a rule of its own.
  for (const auto& [low, high, listed] : {std::tuple{-12.3, -12.05, true}, std::tuple{-11.95, -11.7, false}}) {
    const base::DateTime t = firstMinuteWith(latitude, longitude, low, high, false);
    // A null catalogue is accepted and the pole star is still listed, so it does not depend on the
    // catalogue.
    const std::vector<PolarTarget> targets = polarTargetsAt(t, latitude, longitude, nullptr, testNames());
    const std::optional<PolarTarget> pole = findTarget(targets, "star_Sigma Octantis");
    EXPECT_EQ(pole.has_value(), listed) << low;
    if (pole) {
      EXPECT_EQ(pole->name, "Sigma Octantis");
      EXPECT_DOUBLE_EQ(*pole->magnitude, 5.42);
      EXPECT_NEAR(pole->poleDistanceDeg, 1.0, 0.2);
    }
    EXPECT_FALSE(has(targets, "star_Polaris"));
  }
}

TEST(PolarTargets, PoleDistanceOnTheEquatorUsesTheNorthPolePoint) {
  // Arguments are azimuth, altitude, azimuth, altitude. The helper is checked first because the
  // last expectation uses it as the reference; 350 to 10 must give 20 across north, not 340.
  EXPECT_NEAR(base::angularSeparationDeg(0, 0, 90, 0), 90, 1e-12);
  EXPECT_NEAR(base::angularSeparationDeg(10, 20, 10, 50), 30, 1e-12);
  EXPECT_NEAR(base::angularSeparationDeg(350, 0, 10, 0), 20, 1e-9);
  const base::DateTime t = firstMinuteWith(0, 0, 20, 60, true);
  const std::vector<PolarTarget> targets = polarTargetsAt(t, 0, 0, nullptr, testNames());
  const std::optional<PolarTarget> sun = findTarget(targets, "sun");
  ASSERT_TRUE(sun);
  // At latitude 0 the pole point is azimuth 0, altitude 0, on the northern horizon.
  EXPECT_NEAR(sun->poleDistanceDeg, base::angularSeparationDeg(sun->azimuthDeg, sun->altitudeDeg, 0, 0), 1e-12);
}

TEST(PolarTargets, MountCorrection) {
  struct Case {
    double latitude, mountAlt, mountAz, targetAlt, targetAz;
    double alt, az;
  };
  // Altitude is the mount's plus the pole's minus the target's: 30 + 45 − 28.5 = 46.5. Azimuth
  // works the same way and is then wrapped into [0, 360): in the southern row 10 + 180 − 350 =
  // −160, which becomes 200. The pole's altitude is the latitude without its sign.
  const Case cases[] = {
      {45, 30, 100, 28.5, 98, 46.5, 2},
      {-30, 20, 10, 20, 350, 30, 200},   // south: the pole's azimuth is 180
      {0, 12, 50, 10, 60, 2, 350},        // the equator uses the north pole point
      {50, 10, 359, 15, 1, 45, 358},
      {-60, 80, 0, 10, 0, 130, 180},      // nothing is clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latitude);
    const MountCorrection m = computeMountCorrection(c.latitude, c.mountAlt, c.mountAz, c.targetAlt, c.targetAz);
    EXPECT_NEAR(m.altitudeDeg, c.alt, 1e-12);
    EXPECT_NEAR(m.azimuthDeg, c.az, 1e-12);
    EXPECT_GE(m.azimuthDeg, 0);
    EXPECT_LT(m.azimuthDeg, 360);
  }
}

}  // namespace
}  // namespace orvane::planning
