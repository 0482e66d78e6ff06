#include "astronomy/engine/jupiter_moons.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/angle_math.h"

namespace orvane::astro {
namespace {

double length(const StateVector& s) { return std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z); }

TEST(JupiterMoons, OrbitsStayNearTheirSemiMajorAxes) {
  const double constant[] = {0.0028210960212903, 0.0044871037804314, 0.0071566594572575, 0.0125879701715314};
  for (double tt : {-36525.0 * 3, -5000.0, 0.0, 8766.3, 36525.0 * 2}) {
    const JupiterMoonsInfo m = jupiterMoons(AstroTime(tt));
    const StateVector states[] = {m.io, m.europa, m.ganymede, m.callisto};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(length(states[i]) / constant[i], 1.0, 0.02) << i << " at " << tt;
      EXPECT_TRUE(states[i].t.sameRecord(m.io.t));
    }
  }
}

TEST(JupiterMoons, PeriodsAndPlaneOfJupitersEquator) {
  // Sidereal periods (days): Io 1.769138, Europa 3.551181, Ganymede 7.154553, Callisto 16.689018.
  const double periods[] = {1.769138, 3.551181, 7.154553, 16.689018};
  const AstroTime t0(8766.0);
  const JupiterMoonsInfo a = jupiterMoons(t0);
  const StateVector start[] = {a.io, a.europa, a.ganymede, a.callisto};
  // Jupiter's pole in J2000 is the third row of the rotation.
  const auto& pole = jupiterEquatorToJ2000().rot[2];
  for (int i = 0; i < 4; ++i) {
    const JupiterMoonsInfo b = jupiterMoons(AstroTime(8766.0 + periods[i]));
    const StateVector end[] = {b.io, b.europa, b.ganymede, b.callisto};
    const double cosAngle =
        (start[i].x * end[i].x + start[i].y * end[i].y + start[i].z * end[i].z) / (length(start[i]) * length(end[i]));
    EXPECT_GT(cosAngle, std::cos(2.0 * base::kDegreesToRadians)) << i;
    const double out = (start[i].x * pole[0] + start[i].y * pole[1] + start[i].z * pole[2]) / length(start[i]);
    EXPECT_LT(std::fabs(out), std::sin(0.6 * base::kDegreesToRadians)) << i;
    // Velocity agrees with the change of position over a short step.
    const JupiterMoonModel& model = jupiterMoonModels()[static_cast<std::size_t>(i)];
    const StateVector before = jupiterMoonState(AstroTime(8766.0 - 0.0005), model);
    const StateVector after = jupiterMoonState(AstroTime(8766.0 + 0.0005), model);
    const double speed = std::sqrt(start[i].vx * start[i].vx + start[i].vy * start[i].vy + start[i].vz * start[i].vz);
    EXPECT_NEAR((after.x - before.x) / 0.001, start[i].vx, 0.005 * speed) << i;
    EXPECT_NEAR((after.y - before.y) / 0.001, start[i].vy, 0.005 * speed) << i;
    EXPECT_NEAR((after.z - before.z) / 0.001, start[i].vz, 0.005 * speed) << i;
  }
}

TEST(JupiterMoons, ElementsOfACircularEquatorialOrbit) {
  const StateVector s = moonElementsToState(j2000Time(), 1e-6, 0.01, base::kPi / 2.0, 0.0, 0.0, 0.0, 0.0);
  EXPECT_NEAR(s.x, 0.0, 1e-15);
  EXPECT_NEAR(s.y, 0.01, 1e-15);
  EXPECT_EQ(s.z, 0.0);
  EXPECT_NEAR(s.vx, -std::sqrt(1e-6 / 0.01), 1e-15);
  const StateVector r = rotateState(jupiterEquatorToJ2000(), s);
  EXPECT_TRUE(r.t.sameRecord(s.t));
  EXPECT_NEAR(std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z), 0.01, 1e-15);
}

}  // namespace
}  // namespace orvane::astro
