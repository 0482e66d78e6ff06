#include "planning/photo_calculators/polar/core/polar_quick_reference.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kJ2000Millis = 946728000000;

base::DateTime utc(int year, int month, int day, int hour, int minute) {
  return base::DateTime::utc(year, month, day, hour, minute);
}

// ERFA's view of a pole star for one instant and place: the position of date
// (IAU 2006/2000A precession-nutation, no aberration, as the tool defines it),
// its hour angle from GAST 2006, and its horizontal position, refracted by
// ERFA's own A tan z + B tan³ z model (1013.25 hPa, 10 °C, dry air, 550 nm).
struct ErfaPoleStar {
  double raOfDateRad;
  double decOfDateRad;
  double hourAngleHours;  // (-12, 12]
  double altitudeDeg;     // refracted
  double azimuthDeg;
};

ErfaPoleStar erfaPoleStar(const PoleStar& star, const base::DateTime& time, double latitude, double longitude) {
  const double ut = static_cast<double>(time.millisecondsSinceEpoch() - kJ2000Millis) / 86400000.0;
  const double tt = astro::terrestrialTime(ut);
  double rnpb[3][3];
  eraPnm06a(ERFA_DJ00, tt, rnpb);
  double p[3];
  double q[3];
  eraS2c(star.rightAscensionHours * 15 * ERFA_DD2R, star.declinationDeg * ERFA_DD2R, p);
  eraRxp(rnpb, p, q);
  double ra = 0;
  double dec = 0;
  eraC2s(q, &ra, &dec);
  const double gast = eraGst06a(ERFA_DJ00, ut, ERFA_DJ00, tt);
  const double ha = eraAnpm(gast + longitude * ERFA_DD2R - ra);
  double az = 0;
  double el = 0;
  eraHd2ae(ha, dec, latitude * ERFA_DD2R, &az, &el);
  double refa = 0;
  double refb = 0;
  eraRefco(1013.25, 10, 0, 0.55, &refa, &refb);
  const double tz = std::tan(ERFA_DPI / 2 - el);
  const double observed = el + refa * tz + refb * tz * tz * tz;
  return {eraAnp(ra), dec, ha * ERFA_DR2D / 15, observed * ERFA_DR2D, az * ERFA_DR2D};
}

// East-north-up unit vector of an azimuth and altitude (degrees).
struct Enu {
  double x, y, z;
};
Enu enu(double azimuthDeg, double altitudeDeg) {
  const double a = azimuthDeg * ERFA_DD2R;
  const double h = altitudeDeg * ERFA_DD2R;
  return {std::sin(a) * std::cos(h), std::cos(a) * std::cos(h), std::sin(h)};
}
double dot(Enu a, Enu b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The bearing of the star around the pole point in the plane tangent to the
// sky at the pole: 0 toward the zenith, 3 toward increasing azimuth (hours).
double tangentPlaneClock(double poleAzimuth, double poleAltitude, double starAzimuth, double starAltitude) {
  const Enu pole = enu(poleAzimuth, poleAltitude);
  const Enu star = enu(starAzimuth, starAltitude);
  const Enu zenith{0, 0, 1};
  const double pz = dot(zenith, pole);
  const double upLength = std::sqrt(1 - pz * pz);
  const Enu up{-pz * pole.x / upLength, -pz * pole.y / upLength, (1 - pz * pole.z) / upLength};
  const Enu right{std::cos(poleAzimuth * ERFA_DD2R), -std::sin(poleAzimuth * ERFA_DD2R), 0};
  const double ps = dot(star, pole);
  const Enu d{star.x - ps * pole.x, star.y - ps * pole.y, star.z - ps * pole.z};
  const double degrees = std::atan2(dot(d, right), dot(d, up)) * ERFA_DR2D;
  return std::fmod(std::fmod(degrees, 360) + 360, 360) / 30;
}

// The difference of two clock positions across the 12 o'clock seam, hours.
double clockDifference(double a, double b) {
  const double d = std::fmod(a - b + 18, 12);
  return (d < 0 ? d + 12 : d) - 6;
}

struct Place {
  const char* name;
  double latitude;
  double longitude;
};

const Place kPlaces[] = {
    {"Greenwich", 51.4779, 0.0},     {"Tokyo", 35.6762, 139.6503},      {"Denver", 39.7392, -104.9903},
    {"Reykjavik", 64.1466, -21.9426}, {"Hilo", 19.7241, -155.0868},      {"Sydney", -33.8688, 151.2093},
    {"Santiago", -33.4489, -70.6693}, {"Cape Town", -33.9249, 18.4241}, {"Ushuaia", -54.8019, -68.303},
};

const base::DateTime kTimes[] = {
    utc(2000, 1, 1, 12, 0), utc(2013, 6, 21, 3, 17), utc(2026, 12, 29, 15, 30), utc(2041, 9, 5, 22, 45),
};

// Against ERFA, the guide star's position of date lies within 1″; its
// refracted altitude within 12″ (the two refraction models differ by that
// much at 15° altitude) and its azimuth within 3″ on the sky; the clock
// position within 0.01 clock hour (0.3° around the pole, about 14″ on the sky
// at Polaris's distance from the pole).
TEST(PolarQuickReference, GuideStarAgreesWithErfaForSeveralPlacesAndTimes) {
  for (const Place& place : kPlaces) {
    for (const base::DateTime& time : kTimes) {
      SCOPED_TRACE(std::string(place.name) + " " + time.toIso8601String());
      const PoleStar& star = poleStarFor(place.latitude);
      const ErfaPoleStar ref = erfaPoleStar(star, time, place.latitude, place.longitude);

      const astro::EquatorialCoordinates ofDate =
          fixedStarEquatorOfDate(time, star.rightAscensionHours, star.declinationDeg);
      double mine[3];
      double theirs[3];
      eraS2c(ofDate.ra * 15 * ERFA_DD2R, ofDate.dec * ERFA_DD2R, mine);
      eraS2c(ref.raOfDateRad, ref.decOfDateRad, theirs);
      EXPECT_LT(eraSepp(mine, theirs) * ERFA_DR2AS, 1.0);

      const PolarQuickReference q = computePolarQuickReference(time, place.latitude, place.longitude);
      EXPECT_NEAR(q.starAltitudeDeg, ref.altitudeDeg, 12.0 / 3600);
      const double azimuthError = std::remainder(q.starAzimuthDeg - ref.azimuthDeg, 360.0);
      EXPECT_LT(std::abs(azimuthError) * std::cos(ref.altitudeDeg * ERFA_DD2R) * 3600, 3.0);
      EXPECT_NEAR(q.offsetFromPoleDeg, 90 - std::abs(ref.decOfDateRad * ERFA_DR2D), 1.0 / 3600);

      const double poleAzimuth = place.latitude >= 0 ? 0 : 180;
      const double expected = tangentPlaneClock(poleAzimuth, std::abs(place.latitude), ref.azimuthDeg, ref.altitudeDeg);
      EXPECT_NEAR(clockDifference(q.clockPositionHours, expected), 0, 0.01);
      EXPECT_GE(q.clockPositionHours, 0);
      EXPECT_LT(q.clockPositionHours, 12);
    }
  }
}

// The clock turns with the star's hour angle H: facing the north pole the
// star runs anticlockwise, clock = −H / 2; facing the south pole clockwise,
// clock = H / 2 (hours). The tool takes the star refracted and the pole not,
// which moves the star up by the refraction at the pole's altitude; that
// bounds the difference.
TEST(PolarQuickReference, ClockFollowsTheErfaHourAngle) {
  for (const Place& place : kPlaces) {
    for (const base::DateTime& time : kTimes) {
      SCOPED_TRACE(std::string(place.name) + " " + time.toIso8601String());
      const PoleStar& star = poleStarFor(place.latitude);
      const ErfaPoleStar ref = erfaPoleStar(star, time, place.latitude, place.longitude);
      const double fromHourAngle = place.latitude >= 0 ? -ref.hourAngleHours / 2 : ref.hourAngleHours / 2;
      const PolarQuickReference q = computePolarQuickReference(time, place.latitude, place.longitude);
      const double lift = astro::refractionAngle(astro::Refraction::Normal, std::abs(place.latitude));
      const double slackHours = std::asin(lift / q.offsetFromPoleDeg) * ERFA_DR2D / 30 + 0.005;
      EXPECT_NEAR(clockDifference(q.clockPositionHours, fromHourAngle), 0, slackHours);
    }
  }
}

TEST(PolarQuickReference, HemisphereAxisAndGuideStar) {
  struct Case {
    double latitude;
    bool northern;
    double axisAltitude;
    double axisBearing;
    double declination;
  };
  const Case cases[] = {
      {0, true, 0, 0, 89.2641},         // the equator counts as northern
      {-33.9, false, 33.9, 180, -88.9565},
      {51.5, true, 51.5, 0, 89.2641},
      {-0.0001, false, 0.0001, 180, -88.9565},
      {90, true, 90, 0, 89.2641},
      {-90, false, 90, 180, -88.9565},
  };
  const base::DateTime time = utc(2026, 12, 29, 15, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latitude);
    const PolarQuickReference q = computePolarQuickReference(time, c.latitude, 10);
    EXPECT_EQ(q.northern, c.northern);
    EXPECT_DOUBLE_EQ(q.axisAltitudeDeg, c.axisAltitude);
    EXPECT_DOUBLE_EQ(q.axisBearingDeg, c.axisBearing);
    EXPECT_DOUBLE_EQ(poleStarFor(c.latitude).declinationDeg, c.declination);
    // The star of date stays within a few arcminutes of its J2000 offset.
    EXPECT_NEAR(q.offsetFromPoleDeg, 90 - std::abs(c.declination), 0.2);
  }
}

TEST(PolarQuickReference, PoleStarTable) {
  EXPECT_EQ(kPolaris.id, "star_Polaris");
  EXPECT_DOUBLE_EQ(kPolaris.rightAscensionHours, 2.5303);
  EXPECT_DOUBLE_EQ(kPolaris.declinationDeg, 89.2641);
  EXPECT_DOUBLE_EQ(kPolaris.magnitude, 1.98);
  EXPECT_EQ(kSigmaOctantis.id, "star_Sigma Octantis");
  EXPECT_DOUBLE_EQ(kSigmaOctantis.rightAscensionHours, 21.1461);
  EXPECT_DOUBLE_EQ(kSigmaOctantis.declinationDeg, -88.9565);
  EXPECT_DOUBLE_EQ(kSigmaOctantis.magnitude, 5.42);
}

TEST(PolarQuickReference, ClockBearingAroundThePole) {
  struct Case {
    double poleAz, poleAlt, az, alt;
    double hours;
  };
  const Case cases[] = {
      {0, 40, 0, 41, 0},        // straight above the pole
      {0, 40, 0, 39, 6},        // straight below
      {0, 40, 1, 40, 3},        // to the right (east of a northern pole), about 3
      {0, 40, 359, 40, 9},      // to the left
      {180, 30, 181, 30, 3},    // south: increasing azimuth is to the right as well
      {180, 30, 180, 31, 0},
      {0, 0, 0.5, 0, 3},        // a pole on the horizon
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.az);
    EXPECT_NEAR(clockBearingHours(c.poleAz, c.poleAlt, c.az, c.alt), c.hours, 0.02);
  }
  const double h = clockBearingHours(0, 40, 0.0, 40.5);
  EXPECT_GE(h, 0);
  EXPECT_LT(h, 12);
}

TEST(PolarQuickReference, ClockTexts) {
  struct Case {
    double hours;
    const char* decimal;
    const char* hourMinute;
  };
  const Case cases[] = {
      {0, "0.00", "12:00"},      {12.5, "0.50", "12:30"},  {-0.25, "11.75", "11:45"},
      {0.5, "0.50", "12:30"},    {3.25, "3.25", "3:15"},   {3.5, "3.50", "3:30"},
      {11.999, "12.00", "12:00"}, {7.5, "7.50", "7:30"},  {1 + 1.0 / 120, "1.01", "1:01"},
      {24, "0.00", "12:00"},     {-12.5, "11.50", "11:30"}, {10.0 / 60, "0.17", "12:10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours);
    EXPECT_EQ(formatClockDecimal(c.hours), c.decimal);
    EXPECT_EQ(formatClockHourMinute(c.hours), c.hourMinute);
  }
}

TEST(PolarQuickReference, BodyHorizontalFollowsTheEngine) {
  // The Sun at a winter solstice noon in Greenwich stands low in the south.
  const astro::AltAz sun = bodyHorizontal(astro::Body::Sun, utc(2026, 12, 21, 12, 0), 51.4779, 0);
  EXPECT_NEAR(sun.altitude, 90 - 51.4779 - 23.44, 0.5);
  EXPECT_NEAR(sun.azimuth, 180, 2);
  // A star given by J2000 coordinates: Polaris near the pole's altitude.
  const astro::AltAz polaris =
      fixedStarHorizontal(utc(2026, 12, 21, 12, 0), kPolaris.rightAscensionHours, kPolaris.declinationDeg, 51.4779, 0);
  EXPECT_NEAR(polaris.altitude, 51.4779, 1.0);
}

}  // namespace
}  // namespace orvane::planning
