#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/viviz_orientation.h"
#include "astronomy/engine/erfa_reference.h"

namespace orvane::astro {
namespace {

TEST(Refraction, SaemundssonValuesForEveryStyle) {
  struct Case {
    double altitude, normal, jplHor;
  };
  const Case cases[] = {
      {0, 0.48303, 0.48303},      {45, 0.016878, 0.016878}, {90, -0.0000321, -0.0000321},
      {-1, 0.64658, 0.64658},     {-45, 0.32692, 0.64658},  {90.5, 0, 0},
      {-90.5, 0, 0},              {-90, 0, 0.64658},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(refractionAngle(Refraction::Normal, c.altitude), c.normal, 5e-6) << c.altitude;
    EXPECT_NEAR(refractionAngle(Refraction::JplHor, c.altitude), c.jplHor, 5e-6) << c.altitude;
    EXPECT_EQ(refractionAngle(Refraction::None, c.altitude), 0.0);
  }
  EXPECT_TRUE(std::isnan(refractionAngle(Refraction::Normal, std::nan(""))));
}

TEST(Refraction, InverseUndoesTheForwardCorrection) {
  EXPECT_NEAR(inverseRefractionAngle(Refraction::Normal, 0.0), -0.57388, 5e-6);
  for (double apparent : {-5.0, -0.3, 0.0, 0.7, 10.0, 60.0, 89.9}) {
    for (Refraction style : {Refraction::Normal, Refraction::JplHor}) {
      const double geometric = apparent + inverseRefractionAngle(style, apparent);
      EXPECT_NEAR(geometric + refractionAngle(style, geometric), apparent, 1e-14) << apparent;
    }
  }
  EXPECT_EQ(inverseRefractionAngle(Refraction::Normal, 91.0), 0.0);
  EXPECT_EQ(inverseRefractionAngle(Refraction::None, 10.0), 0.0);
}

TEST(Observer, PositionOnTheEllipsoid) {
  const AstroTime time(1000.0);
  const StateVector pole = observerStateOfDate({90.0, 0.0, 0.0}, time);
  EXPECT_NEAR(pole.z * 149597870.69098932, 6356.7519, 1e-4);
  EXPECT_NEAR(pole.x, 0.0, 1e-18);
  EXPECT_NEAR(pole.vy, 0.0, 1e-18);
  const StateVector high = observerStateOfDate({90.0, 0.0, 1000.0}, time);
  EXPECT_NEAR((high.z - pole.z) * 149597870.69098932, 1.0, 1e-9);

  // Against ERFA's geodetic conversion on the same ellipsoid, turned by the sidereal time.
  for (const Observer& o : {Observer{47.37, 8.54, 400}, Observer{-33.9, 151.2, 50}, Observer{64.1, -21.9, 0}}) {
    double xyz[3];
    eraGd2gce(6378136.6, 1.0 / 298.25642, o.longitude * ERFA_DD2R, o.latitude * ERFA_DD2R, o.height, xyz);
    const double theta = siderealTime(time) * 15.0 * ERFA_DD2R;
    const StateVector s = observerStateOfDate({o.latitude, 0.0, o.height}, time);
    const double km = 149597870.69098932;
    const double x = (xyz[0] * std::cos(theta) - xyz[1] * std::sin(theta)) / 1000.0;
    const double y = (xyz[0] * std::sin(theta) + xyz[1] * std::cos(theta)) / 1000.0;
    const StateVector full = observerStateOfDate(o, time);
    EXPECT_NEAR(full.x * km, x, 1e-6);
    EXPECT_NEAR(full.y * km, y, 1e-6);
    EXPECT_NEAR(full.z * km, xyz[2] / 1000.0, 1e-6);
    EXPECT_NEAR(s.z, full.z, 1e-18);
    // The velocity is the rotation of the position about the axis.
    EXPECT_NEAR(full.vx, -full.y * 7.2921150e-5 * 86400.0, 1e-12);
  }
}

TEST(Horizon, AzimuthAndAltitudeAgreeWithErfa) {
  const AstroTime time(8123.456);
  const double gast = siderealTime(time) * 15.0;
  for (double lat : {-64.0, -12.5, 0.0, 33.3, 51.5, 78.0}) {
    for (double ra = 0.3; ra < 24.0; ra += 3.7) {
      for (double dec : {-70.0, -20.0, 0.0, 15.0, 60.0}) {
        const double lon = 17.5;
        const HorizontalCoordinates h = computeHorizon(time, {lat, lon, 0}, ra, dec, Refraction::None);
        double az, el;
        eraHd2ae((gast + lon - 15.0 * ra) * ERFA_DD2R, dec * ERFA_DD2R, lat * ERFA_DD2R, &az, &el);
        EXPECT_NEAR(h.altitude, el * ERFA_DR2D, 1e-9);
        if (std::fabs(el * ERFA_DR2D) < 89.0) {
          EXPECT_NEAR(std::remainder(h.azimuth - az * ERFA_DR2D, 360.0), 0.0, 1e-9);
        }
        EXPECT_GE(h.azimuth, 0.0);
        EXPECT_LT(h.azimuth, 360.0);
        const HorizontalCoordinates refracted = computeHorizon(time, {lat, lon, 0}, ra, dec, Refraction::Normal);
        EXPECT_NEAR(refracted.altitude - h.altitude, refractionAngle(Refraction::Normal, h.altitude), 1e-9);
      }
    }
  }
}

TEST(Horizon, ADirectionWithNoHorizontalPartHasAzimuthZero) {
  const AstroTime time(0.0);
  time.storeSiderealTime(0.0);
  const HorizontalCoordinates zenith = computeHorizon(time, {0.0, 0.0, 0.0}, 0.0, 0.0, Refraction::None);
  EXPECT_EQ(zenith.azimuth, 0.0);
  EXPECT_EQ(zenith.altitude, 90.0);
}

// The topocentric chain (observer, light time, aberration, precession,
// nutation, sidereal time, horizon) against ERFA for the Sun, Moon and Venus (Plan94 is good to a few arcseconds there).
TEST(Horizon, TopocentricAltitudesAgreeWithErfa) {
  struct Case {
    Body body;
    double toleranceArcsec;
  };
  const Observer places[] = {{51.48, 0.0, 0}, {-33.9, 151.2, 0}, {64.8, -147.7, 0}, {0.2, 37.1, 0}, {35.7, 139.7, 0}};
  double worst[3] = {0, 0, 0};
  const Case cases[] = {{Body::Sun, 20}, {Body::Moon, 60}, {Body::Venus, 30}};
  int sample = 0;
  for (double ut = -30000.0; ut < 36000.0; ut += 1371.37) {
    const Observer& o = places[sample++ % 5];
    const AstroTime time(ut);
    for (int i = 0; i < 3; ++i) {
      const EquatorialCoordinates e = computeEquatorial(cases[i].body, time, o, EquatorEpoch::OfDate);
      const HorizontalCoordinates h = computeHorizon(time, o, e.ra, e.dec, Refraction::None);
      const testing::ErfaHorizon reference = testing::erfaHorizon(cases[i].body, ut, o);
      const double dAlt = (h.altitude - reference.altitude) * 3600.0;
      const double dAz = std::remainder(h.azimuth - reference.azimuth, 360.0) * 3600.0 * std::cos(reference.altitude * ERFA_DD2R);
      worst[i] = std::max(worst[i], std::hypot(dAlt, dAz));
      // The back-dated Zuzur moves a planet's distance by up to a few 1e-4 of it.
      EXPECT_NEAR(e.dist, reference.distance, cases[i].body == Body::Moon ? 3e-7 : 5e-4 * reference.distance);
    }
  }
  for (int i = 0; i < 3; ++i) {
    RecordProperty(std::string(bodyName(cases[i].body)) + "_worst_topocentric_arcsec", std::to_string(worst[i]));
    EXPECT_LT(worst[i], cases[i].toleranceArcsec) << bodyName(cases[i].body);
  }
}

TEST(Horizon, BodyHorizontalAtIsThePairAtHeightZero) {
  const AstroTime time(7777.7);
  const auto [distance, h] = bodyHorizontalAt(Body::Mars, time, 40.0, -3.7, Refraction::JplHor);
  const EquatorialCoordinates e = computeEquatorial(Body::Mars, time, {40.0, -3.7, 0.0}, EquatorEpoch::OfDate);
  EXPECT_EQ(distance, e.dist);
  const HorizontalCoordinates expected = computeHorizon(time, {40.0, -3.7, 0.0}, e.ra, e.dec, Refraction::JplHor);
  EXPECT_EQ(h.altitude, expected.altitude);
  EXPECT_EQ(h.azimuth, expected.azimuth);

  const AstroVector scaled = scaleToSphericalVivizKm({1.0, 2.0, 1.0, time});
  EXPECT_EQ(scaled.x, 149597870.69098932);
  EXPECT_EQ(scaled.y, 2 * 149597870.69098932);
  EXPECT_EQ(scaled.z, 150101132.72546777);
}

}  // namespace
}  // namespace orvane::astro
