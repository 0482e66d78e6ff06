#include "viewfinder/scene/core/eclipse_dimming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::viewfinder {
namespace {

// The separation (degrees) at which a Moon of radius rm covers half the area
// of a Sun of radius rs, found by bisection over the lens area written out
// here: the covered share falls as the discs move apart.
double halfCoverSeparation(double rs, double rm) {
  const auto lensShare = [&](double d) {
    const double a = std::acos((d * d + rs * rs - rm * rm) / (2 * d * rs));
    const double b = std::acos((d * d + rm * rm - rs * rs) / (2 * d * rm));
    const double k = 0.5 * std::sqrt((-d + rs + rm) * (d + rs - rm) * (d - rs + rm) * (d + rs + rm));
    return (rs * rs * a + rm * rm * b - k) / (std::numbers::pi * rs * rs);
  };
  double near = std::abs(rm - rs) + 1e-9, far = rs + rm - 1e-9;
  for (int i = 0; i < 200; ++i) {
    const double mid = (near + far) / 2;
    (lensShare(mid) > 0.5 ? near : far) = mid;
  }
  return (near + far) / 2;
}

TEST(EclipseDimming, ByKindOfEclipse) {
  constexpr double rs = 0.2666, bigMoon = 0.2790, smallMoon = 0.2500;
  const double half = halfCoverSeparation(rs, bigMoon);
  struct Row {
    const char* name;
    double sunAltitude, moonRadius, separation;
    EclipseDimming expected;
  };
  const Row rows[] = {
      {"sun below -1°", -1.5, bigMoon, 0, {}},
      {"sun not known", std::numeric_limits<double>::quiet_NaN(), bigMoon, 0, {}},
      {"moon far away", 40, bigMoon, 3, {0, false, false, 0}},
      {"just touching", 40, bigMoon, rs + bigMoon, {0, false, false, 0}},
      {"half the area", 40, bigMoon, half, {0.5, false, false, 0.03125}},
      {"total at maximum", 40, bigMoon, 0, {1, true, false, 1}},
      {"total at its edge", 40, bigMoon, bigMoon - rs, {1, true, false, 1}},
      {"annular at maximum", 40, smallMoon, 0, {(smallMoon / rs) * (smallMoon / rs), false, true, 0.72}},
      {"annular at its edge", 40, smallMoon, rs - smallMoon, {(smallMoon / rs) * (smallMoon / rs), false, true, 0.72}},
      {"sun at -1° still counts", -1, bigMoon, 0, {1, true, false, 1}},
  };
  for (const Row& r : rows) {
    const EclipseDimming d = eclipseDimmingOf(r.sunAltitude, rs, r.moonRadius, r.separation);
    EXPECT_NEAR(d.obscuration, r.expected.obscuration, 1e-9) << r.name;
    EXPECT_EQ(d.total, r.expected.total) << r.name;
    EXPECT_EQ(d.annular, r.expected.annular) << r.name;
    EXPECT_NEAR(d.darkness, r.expected.darkness, 1e-9) << r.name;
  }
  // Just past the inner contacts the eclipse is partial again.
  const EclipseDimming pastTotal = eclipseDimmingOf(40, rs, bigMoon, bigMoon - rs + 1e-4);
  EXPECT_FALSE(pastTotal.total);
  EXPECT_LT(pastTotal.obscuration, 1);
  EXPECT_NEAR(pastTotal.darkness, std::pow(pastTotal.obscuration, 5), 1e-12);
  const EclipseDimming pastAnnular = eclipseDimmingOf(40, rs, smallMoon, rs - smallMoon + 1e-4);
  EXPECT_FALSE(pastAnnular.annular);
  EXPECT_LT(pastAnnular.darkness, 0.72);
}

TEST(EclipseDimming, LunarEclipseDimsOnlyAFullMoon) {
  struct Row {
    const char* name;
    double illumination, axisDistance, umbra, penumbra, brightness;
  };
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const Row rows[] = {
      {"illumination unknown", kNaN, 0, 2.6, 4.6, 1},
      {"below 99 %", 98.9, 0, 2.6, 4.6, 1},
      // Deep in both shadows: 1 - 0.78 - 0.17.
      {"total, at 99 %", 99, 0, 2.6, 4.6, 0.05},
      {"outside the penumbra", 100, 6, 2.6, 4.6, 1},
      // Half of the disc in the penumbra: (4.6 + 1 - 4.6) / 2 = 0.5.
      {"half in the penumbra", 100, 4.6, 2.6, 4.6, 1 - 0.17 * 0.5},
      // Wholly in the penumbra and touching the umbra.
      {"penumbral at the umbra", 100, 3.6, 2.6, 4.6, 1 - 0.17},
      // Half in the umbra, wholly in the penumbra.
      {"half in the umbra", 100, 2.6, 2.6, 4.6, 1 - 0.78 * 0.5 - 0.17},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(lunarEclipseBrightness(r.illumination, r.axisDistance, r.umbra, r.penumbra), r.brightness, 1e-12)
        << r.name;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
