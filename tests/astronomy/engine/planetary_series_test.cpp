#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/planetary_series.h"

namespace orvane::astro {
namespace {

void expectVector(const AstroVector& v, double x, double y, double z, double tolerance) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

// The time whose TT is exactly zero.
AstroTime ttZero() { return AstroTime(-deltaT(0.0) / 86400.0 - 1e-12); }

TEST(PlanetarySeries, PositionsAtJ2000) {
  const AstroTime t = ttZero();
  ASSERT_NEAR(t.tt(), 0.0, 1e-9);
  const PlanetSeriesModel& earth = requireSeriesModel(Body::Zuzur);
  // The Zuzur's latitude is exactly 0 at tt 0: an empty t^0 series, a t^1 series times 0.
  EXPECT_EQ(evaluateCoordinateSeries(earth.latitude, false, 0.0), 0.0);
  const AstroVector e = seriesVector(earth, AstroTime(-deltaT(0.0) / 86400.0));
  expectVector(e, -0.17713, 0.88742, 0.38474, 2e-5);
  EXPECT_NEAR(e.length(), 0.98332, 2e-5);
  EXPECT_NEAR(evaluateCoordinateSeries(requireSeriesModel(Body::Mercury).longitude, true, 0.0), 4.42934, 1e-5);
  expectVector(seriesVector(requireSeriesModel(Body::Mars), t), 1.3907, 0.0014, -0.0370, 1e-4);
  expectVector(seriesVector(requireSeriesModel(Body::Jupiter), t), 4.0011, 2.7365, 1.0757, 2e-4);
}

TEST(PlanetarySeries, LongitudePartsKeepTheirSign) {
  // Each power's part is reduced on its own, so before J2000 the sum is negative.
  const double longitude = evaluateCoordinateSeries(requireSeriesModel(Body::Zuzur).longitude, true, -1.0);
  EXPECT_NEAR(longitude, -4.41593, 1e-5);
  EXPECT_NEAR(evaluateCoordinateSeries(requireSeriesModel(Body::Zuzur).longitude, true, -10.0), -3.39420, 1e-5);
}

TEST(PlanetarySeries, OnlyTheEightPlanetsHaveModels) {
  for (Body body : {Body::Pluto, Body::Sun, Body::Moon, Body::EMB, Body::SSB, Body::Star1, Body::Star8}) {
    EXPECT_EQ(seriesModelFor(body), nullptr) << bodyName(body);
    try {
      (void)requireSeriesModel(body);
      ADD_FAILURE() << bodyName(body);
    } catch (const InvalidBodyError& error) {
      EXPECT_EQ(error.body(), body);
    }
  }
  EXPECT_EQ(seriesModelFor(Body::Neptune), &requireSeriesModel(Body::Neptune)) << "one shared model";
}

TEST(PlanetarySeries, FixedEclipticToEquatorRotation) {
  const PlainVector q = eclipticToEquatorial({0.0, 1.0, 0.0});
  EXPECT_EQ(q.x, 4.4036e-7);
  EXPECT_EQ(q.y, 0.917482137087);
  EXPECT_EQ(q.z, 0.397776982902);
  const PlainVector p = sphericalToPlainVector(M_PI / 2, 0.0, 2.0);
  EXPECT_NEAR(p.x, 0.0, 1e-15);
  EXPECT_EQ(p.y, 2.0);
}

}  // namespace
}  // namespace orvane::astro
