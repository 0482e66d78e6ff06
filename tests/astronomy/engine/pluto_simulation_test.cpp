#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/generated/engine_tables.h"
#include "astronomy/engine/pluto_simulation.h"
#include "astronomy/engine/engine_test_support.h"

namespace orvane::astro {
namespace {

using testing::atTt;

// Two-body motion about the Sun alone: the position dt days after the
// heliocentric state (r0, v0) of an elliptic orbit, by the f and g functions
// of the change in eccentric anomaly (as in Danby, Fundamentals of Celestial
// Mechanics). AU, AU/day; the Sun's GM is Gauss's constant squared.
PlainVector twoBodyPosition(const PlainVector& r0, const PlainVector& v0, double dt) {
  constexpr double kGauss = 0.01720209895;
  constexpr double kMu = kGauss * kGauss;
  const double r = std::sqrt(r0.x * r0.x + r0.y * r0.y + r0.z * r0.z);
  const double a = 1.0 / (2.0 / r - (v0.x * v0.x + v0.y * v0.y + v0.z * v0.z) / kMu);
  const double n = std::sqrt(kMu / (a * a * a));
  const double sigma = (r0.x * v0.x + r0.y * v0.y + r0.z * v0.z) / std::sqrt(kMu * a);
  const double k = 1.0 - r / a;
  double e = n * dt;  // change in eccentric anomaly, by Newton's method
  for (int i = 0; i < 20; ++i) {
    const double f = e - k * std::sin(e) + sigma * (1.0 - std::cos(e)) - n * dt;
    e -= f / (1.0 - k * std::cos(e) + sigma * std::sin(e));
  }
  const double f = 1.0 - a / r * (1.0 - std::cos(e));
  const double g = dt + (std::sin(e) - e) / n;
  return r0 * f + v0 * g;
}

void expectReferenceState(const StateVector& s, int k, double positionTolerance) {
  const auto& ref = generated::kPlutoReferenceStates[static_cast<std::size_t>(k)];
  EXPECT_NEAR(s.x, ref.x, positionTolerance) << k;
  EXPECT_NEAR(s.y, ref.y, positionTolerance) << k;
  EXPECT_NEAR(s.z, ref.z, positionTolerance) << k;
  EXPECT_NEAR(s.vx, ref.vx, positionTolerance / 1000) << k;
  EXPECT_NEAR(s.vy, ref.vy, positionTolerance / 1000) << k;
  EXPECT_NEAR(s.vz, ref.vz, positionTolerance / 1000) << k;
}

TEST(PlutoSimulation, ReproducesReferenceStatesAtSegmentEdges) {
  // Times equal to a table time within a microsecond: the result is that state.
  for (int k : {0, 1, 24, 25, 26, 49, 50}) {
    const AstroTime time = atTt(-730000.0 + 29200.0 * k);
    expectReferenceState(plutoState(time), k, 1e-6);
  }
  const StateVector atJ2000 = plutoState(atTt(0.0));
  EXPECT_NEAR(atJ2000.x, -9.875369580774, 1e-6);
  EXPECT_NEAR(atJ2000.vz, -0.0012651326732361, 1e-9);
}

TEST(PlutoSimulation, SegmentsAreCachedWholeAndCoverTheTable) {
  const std::vector<GravityState>* segment = plutoSegmentFor(-29200.0 + 100.0);
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(segment->size(), 201u);
  EXPECT_EQ(segment->front().tt, -29200.0);
  EXPECT_EQ(segment->back().tt, 0.0);
  EXPECT_EQ(plutoSegmentFor(-1.0), segment) << "the same segment is built once";
  EXPECT_EQ(plutoSegmentFor(0.0)->front().tt, 0.0) << "a boundary starts the next segment";
  EXPECT_EQ(plutoSegmentFor(730000.0)->front().tt, 730000.0 - 29200.0) << "the last time stays in segment 49";
  EXPECT_EQ(plutoSegmentFor(-730000.001), nullptr);
  EXPECT_EQ(plutoSegmentFor(730000.001), nullptr);
  for (std::size_t j = 1; j < segment->size(); ++j) EXPECT_EQ((*segment)[j].tt - (*segment)[j - 1].tt, 146.0);
}

TEST(PlutoSimulation, IntegrationAgreesWithTheNextReferenceState) {
  // Integrate one whole table interval from DE431 state 23 and compare with
  // DE431 state 24 (neither is an anchor): checks the gravity model and steps.
  const auto& start = generated::kPlutoReferenceStates[23];
  const auto& end = generated::kPlutoReferenceStates[24];
  GravityStepResult result = gravityStateFromBodyState({start.tt, {start.x, start.y, start.z}, {start.vx, start.vy, start.vz}});
  for (int j = 1; j <= 200; ++j) result = gravityStep(result.state, start.tt + 146.0 * j);
  const BodyState heliocentric =
      subtractBodyStates({result.state.tt, result.state.r, result.state.v}, result.bodies.sun);
  EXPECT_EQ(heliocentric.tt, end.tt);
  const PlainVector r = heliocentric.r;
  const double error = std::sqrt((r.x - end.x) * (r.x - end.x) + (r.y - end.y) * (r.y - end.y) + (r.z - end.z) * (r.z - end.z));
  EXPECT_LT(error, 5e-3) << "AU after 80 years";
}

TEST(PlutoSimulation, NearEveryReferenceStateFollowsTheOrbitThroughIt) {
  // 73 days from a reference state the giant planets have bent Pluto's path
  // off the two-body orbit by about 3e-5 AU, mostly by pulling the Sun; the
  // blend adds up to 1.2e-4 AU where the runs of a segment disagree most.
  // The run integrated from a segment's far end is off by 5e-5 to 5e-2 AU here.
  for (int k = 0; k <= 50; ++k) {
    const auto& ref = generated::kPlutoReferenceStates[static_cast<std::size_t>(k)];
    for (const double dt : {-73.0, 73.0}) {
      if ((k == 0 && dt < 0) || (k == 50 && dt > 0)) continue;
      const StateVector s = plutoState(atTt(ref.tt + dt));
      const PlainVector orbit = twoBodyPosition({ref.x, ref.y, ref.z}, {ref.vx, ref.vy, ref.vz}, dt);
      const double dx = s.x - orbit.x;
      const double dy = s.y - orbit.y;
      const double dz = s.z - orbit.z;
      const double error = std::sqrt(dx * dx + dy * dy + dz * dz);
      EXPECT_LT(error, 2e-4) << "AU, " << dt << " days from reference state " << k;
    }
  }
}

TEST(PlutoSimulation, OutsideTheTableIntegratesFromTheNearestEnd) {
  const StateVector after = plutoState(atTt(730000.0 + 500.0));
  const StateVector before = plutoState(atTt(-730000.0 - 500.0));
  const auto& last = generated::kPlutoReferenceStates[50];
  const auto& first = generated::kPlutoReferenceStates[0];
  // Pluto moves about 0.003 AU a day and the Sun bends that by a few hundredths
  // of an AU over 500 days.
  EXPECT_NEAR(after.x, last.x + 500.0 * last.vx, 0.05);
  EXPECT_NEAR(before.y, first.y - 500.0 * first.vy, 0.05);
  // Just outside the table the result joins the in-table one without a jump.
  const StateVector justAfter = plutoState(atTt(730000.0 + 0.01));
  EXPECT_NEAR(justAfter.x, last.x, 1e-4);
}

}  // namespace
}  // namespace orvane::astro
