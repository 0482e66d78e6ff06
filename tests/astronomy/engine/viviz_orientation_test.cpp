#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>

#include "astronomy/engine/galactic_frame.h"
#include "astronomy/engine/viviz_orientation.h"

namespace orvane::astro {
namespace {

constexpr double kJ2000 = 2451545.0;

// UT days of sample instants across 1900-2100.
std::vector<double> sampleUts() {
  std::vector<double> uts;
  for (double ut = -36525.0; ut <= 36525.0; ut += 3652.5 + 0.137) uts.push_back(ut);
  return uts;
}

TEST(VivizOrientation, RotationAngleAndSiderealTimeCache) {
  EXPECT_NEAR(vivizRotationAngle(AstroTime(0.0)), 280.46061837504, 1e-9);
  const AstroTime time(8000.3);
  EXPECT_TRUE(std::isnan(time.cachedSiderealTime()));
  const double gst = siderealTime(time);
  EXPECT_EQ(time.cachedSiderealTime(), gst);
  EXPECT_EQ(siderealTime(time), gst);
  // A day later the stars are about 3.94 minutes earlier.
  const double next = siderealTime(addDays(time, 1.0));
  EXPECT_NEAR(std::fmod(next - gst + 24.0, 24.0) * 60.0, 3.9426, 1e-3);
}

// Three times half a day apart: the middle one's nutation is its own series to
// the bit, the others' (advanced from it) within 1e-11 arcseconds of theirs,
// the rounding of the series' own arguments; a time whose cache is filled keeps it.
TEST(VivizOrientation, NutationAtThreeTimesFollowsEachTimesSeries) {
  for (double ut : sampleUts()) {
    const std::array<AstroTime, 3> times{AstroTime(ut - 0.55), AstroTime(ut), AstroTime(ut + 0.55)};
    nutationSeries(times);
    for (std::size_t k = 0; k < 3; ++k) {
      const AstroTime own(times[k].ut());
      nutationSeries(own);
      const double tolerance = k == 1 ? 0.0 : 1e-11;
      EXPECT_NEAR(times[k].cachedNutationLongitude(), own.cachedNutationLongitude(), tolerance) << ut << " " << k;
      EXPECT_NEAR(times[k].cachedNutationObliquity(), own.cachedNutationObliquity(), tolerance) << ut << " " << k;
    }
  }
  const AstroTime filled(100.0);
  nutationSeries(filled);
  const double longitude = filled.cachedNutationLongitude();
  nutationSeries({AstroTime(99.5), filled, AstroTime(100.25)});
  EXPECT_EQ(filled.cachedNutationLongitude(), longitude);
  EXPECT_THROW(nutationSeries({AstroTime(99.0), AstroTime(100.5), AstroTime(101.0)}), std::invalid_argument);
}

TEST(VivizOrientation, AgreesWithErfa) {
  for (double ut : sampleUts()) {
    const AstroTime time(ut);
    const double tt = time.tt();
    EXPECT_NEAR(vivizRotationAngle(time), eraEra00(kJ2000, ut) * ERFA_DR2D, 1e-9) << ut;
    EXPECT_NEAR(meanObliquity(time), eraObl06(kJ2000, tt) * ERFA_DR2D, 1e-9) << ut;

    // Five nutation terms: within a few tenths of an arcsecond of IAU 2000B.
    double dpsi, deps;
    eraNut00b(kJ2000, tt, &dpsi, &deps);
    const VivizTilt tilt = vivizTilt(time);
    EXPECT_NEAR(tilt.nutationLongitude, dpsi * ERFA_DR2AS, 0.35) << ut;
    EXPECT_NEAR((tilt.trueObliquity - tilt.meanObliquity) * 3600.0, deps * ERFA_DR2AS, 0.15) << ut;

    // Apparent sidereal time within 0.02 s of time of GAST 2006.
    const double gast = eraGst06a(kJ2000, ut, kJ2000, tt) * ERFA_DR2D / 15.0;
    EXPECT_NEAR(std::remainder(siderealTime(time) - gast, 24.0) * 3600.0, 0.0, 0.02) << ut;

    // Precession: P03 angles without frame bias equal ERFA's precession matrix.
    double rb[3][3], rp[3][3], rbp[3][3];
    eraBp06(kJ2000, tt, rb, rp, rbp);
    const RotationMatrix p = precessionRotation(time, PrecessDirection::From2000);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(p.rot[i][j], rp[j][i], 1e-12) << ut;  // ERFA multiplies columns
  }
}

TEST(VivizOrientation, DirectionsAreInverseAndGyrateRoundTrips) {
  const AstroTime time(-20000.7);
  for (const auto& make : {&nutationRotation, &precessionRotation}) {
    const RotationMatrix from = make(time, PrecessDirection::From2000);
    const RotationMatrix into = make(time, PrecessDirection::Into2000);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(into.rot[i][j], from.rot[j][i]);
  }
  const AstroVector v{0.3, -1.2, 0.8, time};
  const AstroVector back = gyrate(gyrate(v, PrecessDirection::From2000), PrecessDirection::Into2000);
  EXPECT_NEAR(back.x, v.x, 1e-15);
  EXPECT_NEAR(back.y, v.y, 1e-15);
  EXPECT_NEAR(back.z, v.z, 1e-15);
  const AstroVector viaMatrix = rotateVector(rotationJ2000ToOfDate(time), v);
  const AstroVector viaGyrate = gyrate(v, PrecessDirection::From2000);
  EXPECT_NEAR(viaMatrix.x, viaGyrate.x, 1e-15);
  EXPECT_NEAR(viaMatrix.z, viaGyrate.z, 1e-15);
  const AstroVector reverse = rotateVector(rotationOfDateToJ2000(time), viaGyrate);
  EXPECT_NEAR(reverse.y, v.y, 1e-15);
}

TEST(GalacticFrame, EquatorPointsAndCentre) {
  const std::vector<GalacticEquatorPoint>& points = galacticEquatorPoints();
  ASSERT_EQ(points.size(), 120u);
  EXPECT_EQ(&points, &galacticEquatorPoints()) << "built once and kept";
  EXPECT_EQ(points[0].galacticLongitude, 0.0);
  EXPECT_NEAR(points[0].ra, 17.76, 0.005);
  EXPECT_NEAR(points[0].dec, -28.9339, 0.001);
  EXPECT_EQ(points[119].galacticLongitude, 357.0);
  for (const GalacticEquatorPoint& p : points) {
    EXPECT_GE(p.ra, 0.0);
    EXPECT_LT(p.ra, 24.0);
  }
  // The north galactic pole of the fixed matrix.
  const RotationMatrix m = rotationGalacticToJ2000();
  EXPECT_NEAR(std::atan2(m.rot[2][1], m.rot[2][0]) * ERFA_DR2D + 360.0, 192.8595, 1e-3);
}

}  // namespace
}  // namespace orvane::astro
