#include "common/geo/local_frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/angle_math.h"
#include "common/geo/ellipsoid_position.h"

namespace orvane::common {
namespace {

void expectVec(const Vec3& actual, const Vec3& expected, double tolerance = 1e-12) {
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

TEST(LocalFrames, EnuBasisAtTheOrigin) {
  const LocalBasis basis = localEnuBasis(0, 0);
  expectVec(basis.east, {0, 1, 0});
  expectVec(basis.north, {0, 0, 1});
  expectVec(basis.up, {1, 0, 0});
}

TEST(LocalFrames, MatrixProductAndItsTranspose) {
  const Matrix3 m{1, 2, 3, 4, 5, 6, 7, 8, 9};
  expectVec(multiplyMatrix3Vector(m, {1, 0, 0}, false), {1, 4, 7});
  expectVec(multiplyMatrix3Vector(m, {1, 0, 0}, true), {1, 2, 3});
}

TEST(LocalFrames, EllipsoidPositionOnTheAxes) {
  expectVec(ellipsoidPositionWithNormal(0, 0, 0).position, {6378137, 0, 0}, 1e-6);
  expectVec(ellipsoidPositionWithNormal(90, 0, 100).position, {0, 0, 6356752.314245 + 100}, 1e-6);
  expectVec(ellipsoidPositionWithNormal(0, 90, 0).normal, {0, 1, 0});
}

TEST(LocalFrames, ElevationAngleBetweenPoints) {
  const GeoPoint p{46.0, 8.0};
  EXPECT_EQ(elevationAngleBetween(p, p, 500, 500), 0);
  EXPECT_NEAR(elevationAngleBetween(p, p, 0, 1000), 90, 1e-6);
  EXPECT_NEAR(elevationAngleBetween(p, p, 1000, 0), -90, 1e-6);
  // A summit 2000 m higher 10 km north: about atan(2000/10000) less the Earth's curve.
  const GeoPoint q{46.0 + 10000 / 111150.0, 8.0};
  EXPECT_NEAR(elevationAngleBetween(p, q, 0, 2000), base::toDegrees(std::atan(0.2)) - 0.045, 0.01);
}

TEST(ApparentDirection, SamePositionGivesTheTargetHeightOnly) {
  const ApparentPosition a = apparentDirectionToPoint(321, 5, 46, 46, 8, 8);
  EXPECT_EQ(a.bearingRadians, 0);
  EXPECT_EQ(a.rangeMetres, 0);
  EXPECT_EQ(a.east, 0);
  EXPECT_EQ(a.north, 0);
  EXPECT_EQ(a.up, 321);
}

TEST(ApparentDirection, DefaultRefractionLiftsAPointTenKilometresAway) {
  const GeoPoint eye{0, 0};
  const GeoPoint target = {0, 10000 / 111319.4908};  // 10 km east
  const ApparentPosition plain =
      apparentDirectionToPoint(0, 0, target.latitude, eye.latitude, target.longitude, eye.longitude, 0.0);
  const ApparentPosition refracted =
      apparentDirectionToPoint(0, 0, target.latitude, eye.latitude, target.longitude, eye.longitude);
  EXPECT_NEAR(refracted.bearingRadians, base::kPi / 2, 1e-9);
  EXPECT_NEAR(refracted.east, 10000, 1);
  EXPECT_NEAR(std::fabs(refracted.north), 0, 1e-6);
  // 0.13 * 10000 / 12756274 rad = 0.00584 degrees, about 1.02 m at 10 km.
  const double refraction = base::toDegrees(0.13 * 10000 / 12756274.0);
  EXPECT_NEAR(refraction, 0.00584, 1e-5);
  EXPECT_NEAR(refracted.up - plain.up, 10000 * std::tan(base::toRadians(refraction)), 0.01);
  // Without refraction a sea-level point 10 km away sits about 7.8 m below the eye's horizon.
  EXPECT_NEAR(plain.up, -7.85, 0.05);
}

TEST(LocalFrames, EllipsoidPositionAgainstTheTextbookFormula) {
  // Hand values (python3): N = a / sqrt(1 - e2 sin^2 phi), e2 = f (2 - f), f = 1 / 298.257223563;
  // x = (N + h) cos phi cos lambda, y = (N + h) cos phi sin lambda, z = (N (1 - e2) + h) sin phi.
  const struct {
    double latitude, longitude, height;
    Vec3 position;
  } cases[] = {
      {33.3, 44.4, 6000, {3816209.6045, 3737108.5503, 3485109.5726}},
      {-27.99, -86.93, 8820, {302271.4327, -5635928.3675, -2979666.1349}},
  };
  for (const auto& c : cases) {
    const EcefWithNormal p = ellipsoidPositionWithNormal(c.latitude, c.longitude, c.height);
    expectVec(p.position, c.position, 1e-3);
    const double phi = base::toRadians(c.latitude), lambda = base::toRadians(c.longitude);
    expectVec(p.normal, {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)});
  }
}

// Along the equator the ellipsoid is a circle of radius a with radial normals, so
// the eye's view of a point eastwards has a closed form: theta = d / a, the target at
// ((a + h) cos theta, (a + h) sin theta) from the eye at (a + He, 0), alpha its true
// elevation, then the refraction 0.13 d / 12756274 rad and the slant range d / cos alpha.
// To first order the point sits d^2 (1 - 0.13) / (2a) below a level sight line.
TEST(ApparentDirection, CurvatureAndRefractionDropAPointByTheClosedForm) {
  constexpr double a = 6378137;
  const struct {
    double eye, target, distance;
    double up;  // exact, by the closed form above (python3)
  } cases[] = {
      {0, 0, 1000, -0.06820173383822693},
      {0, 0, 10000, -6.820174918335964},
      {1.5, 1.5, 40000, -107.62317475684596},
      {100, 0, 20000, -27.280880278740796},
  };
  for (const auto& c : cases) {
    const double longitude = base::toDegrees(c.distance / a);
    const ApparentPosition p = apparentDirectionToPoint(c.target, c.eye, 0, 0, longitude, 0);
    EXPECT_NEAR(p.up, c.up, 1e-4) << c.distance;
    const double firstOrder = c.target - c.distance * c.distance * (1 - 0.13) / (2 * a);
    EXPECT_NEAR(p.up, firstOrder, 5e-4) << c.distance;
    EXPECT_NEAR(p.east, c.distance, 0.05) << c.distance;
    EXPECT_NEAR(p.north, 0, 1e-6);
  }
}

TEST(ApparentDirection, APeakJustAboveOrBelowTheEyesLevel) {
  // From an eye at 500 m, a top 30 km east stands at eye level at 561.38687 m (bisection
  // on the closed form above, python3): half a metre either side puts it above or below.
  constexpr double a = 6378137;
  const double longitude = base::toDegrees(30000 / a);
  EXPECT_GT(apparentDirectionToPoint(561.88687, 500, 0, 0, longitude, 0).up, 500);
  EXPECT_LT(apparentDirectionToPoint(560.88687, 500, 0, 0, longitude, 0).up, 500);
  // Without refraction the same top is below the eye's level.
  EXPECT_LT(apparentDirectionToPoint(561.88687, 500, 0, 0, longitude, 0, 0.0).up, 500);
}

TEST(ApparentDirection, ADistanceUnderAMetreCountsAsOne) {
  // 0.1 m east of the eye at the same height: the slant range is held to 1 m.
  const double longitude = base::toDegrees(0.1 / 6378137);
  const ApparentPosition p = apparentDirectionToPoint(500, 500, 0, 0, longitude, 0);
  EXPECT_NEAR(p.east, 1, 1e-6);
  EXPECT_NEAR(p.up, 500, 1e-6);
}

TEST(RayClearsViviz, HorizontalRayGrazesDownwardRayHits) {
  EXPECT_TRUE(rayClearsViviz(0, 0, 123, 0, 0));
  EXPECT_FALSE(rayClearsViviz(0, 0, 123, -1, 0));
  // From 10 km up a ray 1 degree down still passes above the sphere (the horizon dips 3.2 degrees).
  EXPECT_TRUE(rayClearsViviz(0, 0, 0, -1, 10000));
  EXPECT_FALSE(rayClearsViviz(0, 0, 0, -4, 10000));
  EXPECT_FALSE(rayClearsViviz(std::numeric_limits<double>::quiet_NaN(), 0, 0, 10, 0));
}

}  // namespace
}  // namespace orvane::common
