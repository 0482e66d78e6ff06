/*
 * Compares the Sun and Moon positions computed for sequence steps with ERFA, and checks that steps
 * come back one per time and in the same order. The ERFA altitude used here is geometric while a
 * step's altitude includes refraction, so a refraction term is added to the reference before the
 * two are compared.
 */
#include "planning/sequencer/core/sequence_step.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/erfa_reference.h"

namespace orvane::planning {
namespace {

// Saemundsson's refraction for a geometric altitude, degrees.
double saemundssonRefractionDeg(double geometricAltitude) {
  const double h = geometricAltitude;
  // The formula gives arcminutes, hence the division by 60. At 15 degrees it yields about 3.7
  // arcminutes, or 0.06 degrees, three times the tolerance used below.
  return 1.02 / std::tan((h + 10.3 / (h + 5.11)) * M_PI / 180) / 60;
}

// `remainder` brings the difference into -180 to 180, so 359.99 and 0.01 are 0.02 apart rather
// than 359.98.
double azimuthGap(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

TEST(SequenceStepTest, PositionsMatchErfaForTheSunAndTheMoon) {
  // Bodies well above the horizon, where the refraction models agree closely.
  struct Case {
    SequenceBody body;
    astro::Body reference;
    base::DateTime time;
    double latitude, longitude;
  };
  const std::vector<Case> cases{
      {SequenceBody::sun, astro::Body::Sun, base::DateTime::utc(2026, 6, 21, 10, 0), 48.85, 2.35},
      {SequenceBody::sun, astro::Body::Sun, base::DateTime::utc(2026, 12, 1, 2, 0), -33.87, 151.21},
      {SequenceBody::moon, astro::Body::Moon, base::DateTime::utc(2026, 3, 4, 4, 0), 40.71, -74.0},
      {SequenceBody::moon, astro::Body::Moon, base::DateTime::utc(2027, 1, 20, 20, 0), 60.17, 24.94},
  };
  for (const Case& c : cases) {
    const std::vector<SequenceStep> steps = sequenceSteps(c.body, {c.time}, c.latitude, c.longitude);
    ASSERT_EQ(steps.size(), 1u);
    const astro::AstroTime t = astro::astroTimeFromEpochMillis(c.time.millisecondsSinceEpoch());
    const astro::testing::ErfaHorizon ref =
        astro::testing::erfaHorizon(c.reference, t.ut(), astro::Observer{c.latitude, c.longitude, 0});
    // Guards the test data: a body too low would make the refraction models differ and blur the
    // comparison.
    ASSERT_GT(ref.altitude, 15) << c.time.toIso8601String() << " should stand high";
    EXPECT_EQ(steps[0].time, c.time);
    EXPECT_LT(azimuthGap(steps[0].azimuth, ref.azimuth), 0.02) << c.time.toIso8601String();
    EXPECT_NEAR(steps[0].altitude, ref.altitude + saemundssonRefractionDeg(ref.altitude), 0.02)
        << c.time.toIso8601String();
  }
}

TEST(SequenceStepTest, EveryTimeGetsAStepInOrder) {
  const base::DateTime start = base::DateTime::utc(2026, 6, 21, 3, 0);
  std::vector<base::DateTime> times;
  // Half-hour steps from 03:00 to 05:00 UT, chosen to straddle sunrise.
  for (int k = 0; k < 5; ++k) times.push_back(start + base::Duration::minutes(30 * k));
  const std::vector<SequenceStep> steps = sequenceSteps(SequenceBody::sun, times, 51.48, 0);
  ASSERT_EQ(steps.size(), times.size());
  for (std::size_t k = 0; k < steps.size(); ++k) EXPECT_EQ(steps[k].time, times[k]);
  // Greenwich, midsummer: sunrise near 03:43 UT, so the first step is below the horizon, the last above.
  EXPECT_LT(steps.front().altitude, 0);
  EXPECT_GT(steps.back().altitude, 0);
  // The Sun is in the eastern sky throughout, so azimuth rises without wrapping through 360.
  EXPECT_GT(steps.back().azimuth, steps.front().azimuth);
}

}  // namespace
}  // namespace orvane::planning
