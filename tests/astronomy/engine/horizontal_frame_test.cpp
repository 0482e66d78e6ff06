#include "astronomy/engine/horizontal_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/sky_point.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

TEST(HorizontalFrame, AzimuthConventionsAndRefraction) {
  const AstroTime t = j2000Time();
  const auto [alt, az] = horizontalFromVector({0.0, -1.0, 0.0, t});  // due east
  EXPECT_NEAR(alt, refractionAngle(Refraction::Normal, 0.0), 1e-15);
  EXPECT_NEAR(alt, 0.48303, 1e-4);
  EXPECT_NEAR(az, 90.0, 1e-12);
  EXPECT_EQ(toggleAzimuthDirection(0.0), 0.0);
  EXPECT_EQ(toggleAzimuthDirection(90.0), 270.0);
  EXPECT_EQ(toggleAzimuthDirection(360.0), 0.0);
  EXPECT_TRUE(std::isnan(toggleAzimuthDirection(NAN)));
  const SphericalCoordinates east = horizonSphericalFromVector({0.0, -1.0, 0.0, t});
  EXPECT_NEAR(east.lat, 0.0, 1e-12);
  EXPECT_NEAR(east.lon, 90.0, 1e-12);
  const AstroVector back = vectorFromHorizonSpherical({30.0, 120.0, 2.0}, t);
  const SphericalCoordinates round = horizonSphericalFromVector(back);
  EXPECT_NEAR(round.lat, 30.0, 1e-12);
  EXPECT_NEAR(round.lon, 120.0, 1e-12);
  EXPECT_NEAR(round.dist, 2.0, 1e-12);
  EXPECT_THROW(horizonSphericalFromVector({0.0, 0.0, 0.0, t}), std::invalid_argument);
}

TEST(HorizontalFrame, ZenithOfDateAndAgreementWithComputeHorizon) {
  const Observer observer{47.37, 8.54, 400.0};
  const AstroTime t = toAstroTime(ZonedDateTime::utc(2024, 3, 20, 21, 0));
  // The observer's zenith in the equator of date: spun by the sidereal time.
  const double lst = 15.0 * siderealTime(t) + observer.longitude;
  const AstroVector zenith{base::cosDegrees(observer.latitude) * base::cosDegrees(lst),
                           base::cosDegrees(observer.latitude) * base::sinDegrees(lst),
                           base::sinDegrees(observer.latitude), t};
  const AstroVector z = rotateVector(rotationOfDateToHorizontal(t, observer), zenith);
  EXPECT_NEAR(z.x, 0.0, 1e-12);
  EXPECT_NEAR(z.y, 0.0, 1e-12);
  EXPECT_NEAR(z.z, 1.0, 1e-12);
  // A J2000 direction through the frame agrees with the main road's horizon.
  const double ra = 5.9195;
  const double dec = 7.4071;
  const auto [alt, az] = horizontalOfJ2000Point(t, observer, ra, dec);
  const AstroVector j2000 = vectorFromSpherical({dec, 15.0 * ra, 1.0}, t);
  const EquatorialCoordinates ofDate = equatorialFromVector(rotateVector(rotationJ2000ToOfDate(t), j2000));
  const HorizontalCoordinates expected = computeHorizon(t, observer, ofDate.ra, ofDate.dec, Refraction::None);
  EXPECT_NEAR(alt, expected.altitude, 1e-9);
  EXPECT_NEAR(az, expected.azimuth, 1e-9);
  const auto [alt2, az2] = horizontalOfRelativeVector(j2000 * 3.0, {0, 0, 0, t},
                                                      inverseRotation(rotationHorizontalToJ2000(t, observer)), t);
  EXPECT_NEAR(alt2, alt, 1e-9);
  EXPECT_NEAR(az2, az, 1e-9);
}

TEST(HorizontalFrame, ParallacticAngleOffset) {
  EXPECT_NEAR(parallacticAngleOffset(30.0, 180.0, 47.0), -90.0, 1e-12);  // on the meridian, south
  EXPECT_NEAR(parallacticAngleOffset(30.0, 0.0, -47.0), -90.0, 1e-12);   // mirrored in the south
  EXPECT_GT(parallacticAngleOffset(10.0, 120.0, 47.0), -90.0);
}

TEST(QuickHorizontal, AgreesWithSkyPointsAndPrecessesByDefault) {
  const ZonedDateTime when = ZonedDateTime::utc(2024, 8, 10, 22, 30);
  const double ra = 17.761122222222223;  // the galactic core
  const double dec = -29.00775;
  const auto [az, alt] = horizontalFromEquatorial(when, dec, 40.0, -3.7, ra * 15.0);
  SkyPoint point(ra, dec);
  const AltAz reference = skyPointAltAzAtDateTime(point, when, 40.0, -3.7);
  EXPECT_NEAR(alt, reference.altitude, 0.01);
  EXPECT_NEAR(az, reference.azimuth, 0.01);
  const auto [decOfDate, raOfDate] = precessToDate(when, ra, dec);
  const auto [azOfDate, altOfDate] = horizontalFromEquatorial(when, decOfDate, 40.0, -3.7, raOfDate * 15.0, true);
  EXPECT_NEAR(azOfDate, az, 1e-9);
  EXPECT_NEAR(altOfDate, alt, 1e-9);
  const auto [azUnprecessed, altUnprecessed] = horizontalFromEquatorial(when, dec, 40.0, -3.7, ra * 15.0, true);
  EXPECT_GT(std::fabs(azUnprecessed - az) + std::fabs(altUnprecessed - alt), 0.05);
}

}  // namespace
}  // namespace orvane::astro
