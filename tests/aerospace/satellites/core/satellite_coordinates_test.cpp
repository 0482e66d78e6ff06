/*
 * Checks the chain from an instant to a Julian date, to a sidereal angle, to positions in
 * inertial, rotating and geodetic form, and then the spherical helpers for sky separation and
 * ground distance. ERFA supplies independent values for dates, sidereal time, ellipsoid
 * conversions and separations; the other cases use points whose answer can be worked out by hand.
 * Positions and heights are in kilometres throughout.
 */
#include "aerospace/satellites/core/satellite_coordinates.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "base/angle_math.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;

// Handed to ERFA together with the flattening, so both sides use one ellipsoid; a different radius
// in the tested code would show at once in the heights.
constexpr double kRadiusKm = 6378.135;
constexpr double kFlattening = 1 / 298.26;

TEST(SatelliteCoordinates, JulianDatesAndSiderealAngle) {
  EXPECT_EQ(julianDateOf(DateTime::utc(2000, 1, 1, 12)).days, 2451545.0);
  EXPECT_NEAR(siderealAngleOf({2451545.0}).degrees, 280.46061837, 1e-8);
  // Against ERFA's calendar and its IAU 1982 sidereal time (UT1 taken as UTC).
  const DateTime instants[] = {DateTime::utc(1957, 10, 4, 19, 28, 34, 250), DateTime::utc(2024, 2, 29, 23, 59, 59, 999),
                               DateTime::utc(2056, 7, 1, 6, 30), DateTime::utc(1999, 12, 31, 0, 0, 0, 1)};
  for (const DateTime& t : instants) {
    SCOPED_TRACE(t.toIso8601String());
    double jd0 = 0, jd1 = 0;
    ASSERT_EQ(eraCal2jd(static_cast<int>(t.year()), t.month(), t.day(), &jd0, &jd1), 0);
    const double fraction = (t.hour() * 3600.0 + t.minute() * 60.0 + t.second() + t.millisecond() / 1000.0) / 86400.0;
    const JulianDate jd = julianDateOf(t);
    // Doubles near 2.45 million are about 4.7e-10 apart, so 1e-9 days allows roughly two steps of
    // rounding.
    EXPECT_NEAR(jd.days, jd0 + jd1 + fraction, 1e-9);
    const AngleValue theta = siderealAngleOf(jd);
    // Nothing is wrapped here, so the angle must lie in 0 to 2π as ERFA's does, also for the 1957
    // instant before J2000.
    EXPECT_NEAR(theta.radians, eraGmst82(jd0, jd1 + fraction), 5e-9);  // 0.001 arcsecond
    EXPECT_NEAR(theta.degrees, base::toDegrees(theta.radians), 1e-12);
  }
  // A local reading of the same instant gives the same date.
  EXPECT_EQ(julianDateOf(DateTime::utc(2024, 5, 2, 3).toLocal()).days,
            julianDateOf(DateTime::utc(2024, 5, 2, 3)).days);
}

TEST(SatelliteCoordinates, GeodeticPositions) {
  const GeodeticPosition onAxis = eciToGeodetic({7000, 0, 0}, AngleValue::fromRadians(0));
  EXPECT_NEAR(onAxis.latitude.degrees, 0, 1e-12);
  EXPECT_NEAR(onAxis.longitude.degrees, 0, 1e-12);
  // On the equator the height is the distance less the equatorial radius: 7000 - 6378.135 =
  // 621.865.
  EXPECT_NEAR(onAxis.height, 621.865, 1e-9);
  // The longitude is 0 - 270 = -270 degrees, which must wrap to +90.
  EXPECT_NEAR(eciToGeodetic({7000, 0, 0}, AngleValue::fromRadians(3 * base::kPi / 2)).longitude.radians,
              base::kPi / 2, 1e-12);
  // The tiny positive y puts the point just on the eastern side of the date line, so +180 is
  // expected and not -180.
  EXPECT_NEAR(eciToGeodetic({-7000, 1e-9, 0}, AngleValue::fromRadians(0)).longitude.degrees, 180, 1e-9);
  // At an instant: the sidereal angle of that instant (280.46 degrees at J2000).
  EXPECT_NEAR(eciToGeodeticAt({7000, 0, 0}, DateTime::utc(2000, 1, 1, 12)).longitude.degrees, -280.46061837 + 360,
              1e-7);

  // Against ERFA on the same ellipsoid, both ways.
  const double points[][3] = {{4165.19, 4271.02, 3100.44}, {-1200.5, 300.2, -6600.0}, {42164.0, -10.0, 5.0}};
  for (const auto& p : points) {
    double longitude = 0, latitude = 0, height = 0;
    double xyz[3] = {p[0], p[1], p[2]};
    ASSERT_EQ(eraGc2gde(kRadiusKm, kFlattening, xyz, &longitude, &latitude, &height), 0);
    // With a sidereal angle of zero the inertial and rotating axes coincide, so the vector given
    // to ERFA can be used unchanged.
    const GeodeticPosition g = eciToGeodetic({p[0], p[1], p[2]}, AngleValue::fromRadians(0));
    EXPECT_NEAR(g.latitude.radians, latitude, 1e-11);
    EXPECT_NEAR(g.longitude.radians, longitude, 1e-12);
    EXPECT_NEAR(g.height, height, 1e-6);
    const Vector3d back = geodeticToEcf(g);
    EXPECT_NEAR(back.x, p[0], 1e-6);
    EXPECT_NEAR(back.y, p[1], 1e-6);
    EXPECT_NEAR(back.z, p[2], 1e-6);
  }
  double ecf[3];
  // ERFA takes longitude before latitude, the reverse of GeodeticPosition.
  ASSERT_EQ(eraGd2gce(kRadiusKm, kFlattening, base::toRadians(-122.4), base::toRadians(-33.9), 1.2, ecf), 0);
  const Vector3d site =
      geodeticToEcf({AngleValue::fromDegrees(-33.9), AngleValue::fromDegrees(-122.4), 1.2});
  EXPECT_NEAR(site.x, ecf[0], 1e-9);
  EXPECT_NEAR(site.y, ecf[1], 1e-9);
  EXPECT_NEAR(site.z, ecf[2], 1e-9);
}

TEST(SatelliteCoordinates, FrameRotations) {
  const AngleValue theta = AngleValue::fromRadians(1.1);
  const Vector3d fixed = eciToEcf({1000, 2000, 3000}, theta);
  // Turning the frame east by theta moves the vector west by theta.
  EXPECT_NEAR(std::atan2(fixed.y, fixed.x), std::atan2(2000, 1000) - 1.1, 1e-12);
  // The rotation is about the z axis, so z must come through exactly.
  EXPECT_EQ(fixed.z, 3000);
  const EciVector back = ecfToEci(fixed, theta.radians);
  EXPECT_NEAR(back.x, 1000, 1e-9);
  EXPECT_NEAR(back.y, 2000, 1e-9);
  const EciPosition copied = toEciPosition({1, 2, 3});
  EXPECT_EQ(copied.x + copied.y + copied.z, 6);
}

TEST(SatelliteCoordinates, SphericalOperations) {
  EXPECT_EQ(skySeparationDeg(123.4, 56.7, 123.4, 56.7), 0.0);
  EXPECT_NEAR(skySeparationDeg(0, 0, 180, 0), 180.0, 1e-12);
  // At the pole the first coordinate has no influence, so 10 and 250 name the same point.
  EXPECT_NEAR(skySeparationDeg(10, 90, 250, 90), 0.0, 1e-12);
  EXPECT_NEAR(skySeparationDeg(350, 0, 10, 0), 20.0, 1e-9);
  double a[3] = {1, 2, 3}, b[3] = {-2, 0.5, 1};
  const double separation = eraSepp(a, b);
  // The squared lengths are 1 + 4 + 9 = 14 and 4 + 0.25 + 1 = 5.25, which gives the sines of the
  // two declinations.
  EXPECT_NEAR(skySeparationDeg(base::toDegrees(std::atan2(2, 1)), base::toDegrees(std::asin(3 / std::sqrt(14))),
                                base::toDegrees(std::atan2(0.5, -2)), base::toDegrees(std::asin(1 / std::sqrt(5.25)))),
              base::toDegrees(separation), 1e-9);

  const common::GeoPoint wrapped = destinationPointKm(0, 179.99, 90, 10);
  EXPECT_NEAR(wrapped.latitude, 0, 1e-12);
  // At the equator 10 km is about 0.09 degrees, so 179.99 becomes 180.08 and wraps to -179.92.
  EXPECT_NEAR(wrapped.longitude, -179.920, 5e-4);
  const common::GeoPoint north = destinationPointKm(45, 10, 0, 111.19492664455873);  // one degree of the 6371 km sphere
  EXPECT_NEAR(north.latitude, 46, 1e-9);
  EXPECT_NEAR(north.longitude, 10, 1e-9);
  const common::GeoPoint overPole = destinationPointKm(89.5, 0, 0, 111.19492664455873);
  EXPECT_NEAR(overPole.latitude, 89.5, 1e-9);
  // One degree north from 89.5 crosses the pole and comes down to 89.5 on the opposite meridian,
  // where +180 and -180 are equally right.
  EXPECT_NEAR(std::fabs(overPole.longitude), 180, 1e-9);
  const common::GeoPoint twoKm = offsetPoint2Km(-33.9, 151.2, 135);
  const common::GeoPoint same = destinationPointKm(-33.9, 151.2, 135, 2);
  EXPECT_EQ(twoKm.latitude, same.latitude);
  EXPECT_EQ(twoKm.longitude, same.longitude);
  EXPECT_LT(twoKm.latitude, -33.9);
  EXPECT_GT(twoKm.longitude, 151.2);
}

}  // namespace
}  // namespace orvane::aerospace
