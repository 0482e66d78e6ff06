#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/generated/engine_tables.h"
#include "astronomy/engine/pluto_simulation.h"
#include "astronomy/engine/engine_test_support.h"

namespace orvane::astro {
namespace {

using testing::atTt;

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
