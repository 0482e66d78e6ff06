/*
 * Checks how a scene's light is worked out from the positions of the Sun and Moon, starting with
 * the small pieces (smooth step, air mass, sunlight colour) and ending with the choice of light
 * for a whole sky. Daylight and night light are pinned to fixed numbers or to formulas written out
 * in the tests. The eclipse, blend and sky tests then take lights built by those functions as
 * their input or expected result, so a wrong constant in daylight or night light shows up in the
 * earlier tests and can pass unnoticed in the later ones. Angles are in degrees, and directions
 * are east, north and up components.
 */
#include "viewfinder/scene/core/scene_lighting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace orvane::viewfinder {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kDeg = std::numbers::pi / 180;

// Turns altitude and azimuth into the unit vector pointing at the light, with azimuth running from
// north through east: altitude 0, azimuth 90 gives (1, 0, 0). A light whose vector is not of unit
// length fails here even if it points the right way.
void expectDirection(const SceneLighting& l, double altitude, double azimuth) {
  EXPECT_NEAR(l.lightEast, std::sin(azimuth * kDeg) * std::cos(altitude * kDeg), 1e-12);
  EXPECT_NEAR(l.lightNorth, std::cos(azimuth * kDeg) * std::cos(altitude * kDeg), 1e-12);
  EXPECT_NEAR(l.lightUp, std::sin(altitude * kDeg), 1e-12);
}

// The length of 0.9987 is part of the contract: code that needs a unit vector has to normalise
// this light itself. Its materialAmbient is set explicitly and differs from ambient, so the two
// cannot stand in for each other.
TEST(SceneLighting, NeutralLightIsTheDefaultAndNotNormalised) {
  const SceneLighting n = neutralSceneLighting;
  EXPECT_EQ(n, SceneLighting{});
  EXPECT_NEAR(std::hypot(n.lightEast, n.lightNorth, n.lightUp), 0.9987, 1e-4);
  EXPECT_EQ(n.materialAmbient, 0.4);
  EXPECT_EQ(n.ambient, 0.55);
  EXPECT_EQ(n.shadowStrength, 0);
  EXPECT_EQ(n.skyglow, 0);
}

TEST(SceneLighting, SmoothStepAndAirMass) {
  // The curve is 3x² − 2x³ with x held to 0..1: at 0.25 that is 0.1875 − 0.03125 = 0.15625.
  const double steps[][2] = {{-1, 0}, {0, 0}, {0.25, 0.15625}, {0.5, 0.5}, {1, 1}, {2, 1}};
  for (const auto& [x, y] : steps) EXPECT_DOUBLE_EQ(smoothStep01(x), y) << x;
  // Kasten (1965) by hand at 30°: 1 / (0.5 + 0.15 · 33.885^-1.253).
  const double masses[][2] = {{-5, 35}, {0, 35}, {30, 1.9927643456}, {90, 1}, {kInf, 1}, {-kInf, 1}, {kNaN, 1}};
  // Minus infinity gives 1 although -5 gives 35, so altitudes that are not finite must be sorted
  // out before the limit at the horizon applies.
  for (const auto& [h, m] : masses) EXPECT_NEAR(relativeAirMass(h), m, 1e-9) << h;
  // At 550 the wavelength factor is 1. At 440 the ratio is 440 / 550 = 0.8, and 0.8^-4 = 2.44
  // multiplies the exponent, which is why blue fades faster than red as the air mass grows.
  EXPECT_NEAR(atmosphericTransmittance(550, 1), std::exp(-0.009), 1e-15);
  EXPECT_NEAR(atmosphericTransmittance(440, 35), std::exp(-0.009 * std::pow(0.8, -4) * 35), 1e-15);
}

TEST(SceneLighting, SunlightReddensTowardsTheHorizon) {
  struct Row {
    double altitude, red, green, blue;
  };
  // The rows for 0 and -3 are equal because the air mass stays at 35 from the horizon down. The
  // tolerance leaves room for wanted values written to three decimals.
  const Row rows[] = {{90, 0.999, 0.994, 0.981},
                      {10, 0.992, 0.964, 0.897},
                      {2, 0.973, 0.549, 0.206},
                      {0, 0.950, 0.460, 0.111},
                      {-3, 0.950, 0.460, 0.111}};
  for (const Row& r : rows) {
    const LightColour c = sunlightColour(r.altitude);
    EXPECT_NEAR(c.red, r.red, 1.5e-3) << r.altitude;
    EXPECT_NEAR(c.green, r.green, 1.5e-3) << r.altitude;
    EXPECT_NEAR(c.blue, r.blue, 1.5e-3) << r.altitude;
  }
  // Not a number: the air mass of the zenith, no reddening.
  const LightColour unknown = sunlightColour(kNaN);
  EXPECT_NEAR(unknown.red, 0.999, 1.5e-3);
  EXPECT_NEAR(unknown.blue, 0.981, 1.5e-3);
}

TEST(SceneLighting, DaylightFollowsTheSun) {
  const SceneLighting low = daylightLighting(-4, 250);
  // The Sun is at -4, yet the light comes from 0.5° above the horizon: its altitude is held there
  // so that the ground is not lit from below. The azimuth still follows the Sun.
  expectDirection(low, 0.5, 250);
  EXPECT_NEAR(low.intensity, 0.4, 1e-12);
  EXPECT_EQ(low.shadowStrength, 0);
  EXPECT_EQ(low.skyglow, 0);
  EXPECT_FALSE(low.materialAmbient);
  EXPECT_NEAR(low.ambient, 0.26, 1e-12);
  EXPECT_NEAR(low.skyTintR, 0.62, 1e-12);
  EXPECT_NEAR(low.groundTintB, 0.42, 1e-12);

  const SceneLighting high = daylightLighting(30, 180);
  expectDirection(high, 30, 180);
  EXPECT_NEAR(high.ambient, 0.40, 1e-12);
  EXPECT_NEAR(high.intensity, 1.0, 1e-12);
  const double sky[] = {high.skyTintR, high.skyTintG, high.skyTintB};
  const double ground[] = {high.groundTintR, high.groundTintG, high.groundTintB};
  const double skyWanted[] = {0.72, 0.82, 1.0};
  const double groundWanted[] = {0.84, 0.80, 0.68};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(sky[k], skyWanted[k], 1e-12) << k;
    EXPECT_NEAR(ground[k], groundWanted[k], 1e-12) << k;
  }
  EXPECT_EQ(high.shadowStrength, 1);
  EXPECT_EQ(high.tintR, 1);  // the red channel is the reference

  // Shadows fade in between -0.5° and 3°.
  EXPECT_EQ(daylightLighting(-0.5, 0).shadowStrength, 0);
  // Half way through the fade: (1.25 + 0.5) / 3.5 = 0.5, and the smooth step of 0.5 is 0.5.
  EXPECT_NEAR(daylightLighting(1.25, 0).shadowStrength, 0.5, 1e-12);
  EXPECT_EQ(daylightLighting(3, 0).shadowStrength, 1);
}

TEST(SceneLighting, NightLightIsTheMoonsOrStarlight) {
  // A Moon at or below the horizon, or at an unknown altitude, gives the same starlight from
  // straight up whatever its illumination or azimuth. Only the skyglow is passed through.
  for (const double illumination : {0.0, 50.0, 100.0}) {
    for (const double altitude : {-1.0, 0.0, kNaN}) {
      const SceneLighting stars = nightLighting(altitude, 120, illumination, 0.3);
      EXPECT_EQ(stars.lightUp, 1);
      EXPECT_EQ(stars.lightEast, 0);
      EXPECT_EQ(stars.ambient, 0.18);
      EXPECT_EQ(stars.intensity, 0.16);
      EXPECT_EQ(stars.tintB, 0.85);
      EXPECT_EQ(stars.groundTintR, 0.16);
      EXPECT_EQ(stars.shadowStrength, 0);
      EXPECT_EQ(stars.skyglow, 0.3);
      EXPECT_FALSE(stars.materialAmbient);
    }
  }
  // At 5 % illumination the Moon's weight is 0.12, not 0.05, so a thin crescent still casts a
  // faint shadow: 0.22 × 0.12 = 0.0264.
  const SceneLighting thin = nightLighting(30, 90, 5, 0);
  expectDirection(thin, 30, 90);
  const LightColour c = sunlightColour(30);
  // Tints are relative to red, and the lower bound of 0.35 keeps the divisor from getting small.
  // At 30° red is far above it, so tintR comes out as 0.86.
  const double n = std::max(c.red, 0.35);
  EXPECT_NEAR(thin.shadowStrength, 0.22 * 0.12, 1e-12);
  // The last factor is the luminance of the Moon's colour with the Rec. 709 weights, so a reddened
  // Moon also gives less light.
  EXPECT_NEAR(thin.intensity, (0.3 * 0.12 + 0.28) * (0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue), 1e-12);
  EXPECT_NEAR(thin.tintR, c.red * 0.86 / n, 1e-12);
  EXPECT_NEAR(thin.tintG, c.green * 0.92 / n, 1e-12);
  EXPECT_EQ(thin.ambient, 0.14);
  EXPECT_EQ(thin.skyTintB, 0.82);
  EXPECT_NEAR(nightLighting(30, 90, 100, 0).shadowStrength, 0.22, 1e-12);
  // Illumination above 100 counts as 100.
  EXPECT_NEAR(nightLighting(30, 90, 250, 0).shadowStrength, 0.22, 1e-12);
}

TEST(SceneLighting, SolarEclipseDimsTowardsTheEclipseLight) {
  const SceneLighting day = daylightLighting(40, 200);
  // Without a darkness above 0 the light comes back unchanged, with materialAmbient still empty,
  // even when the total flag is set.
  EXPECT_EQ(applySolarEclipse(day, 0, false), day);
  EXPECT_EQ(applySolarEclipse(day, -1, true), day);
  EXPECT_EQ(applySolarEclipse(day, kNaN, true), day);

  const SceneLighting total = applySolarEclipse(day, 1, true);
  EXPECT_NEAR(total.intensity, 0.025, 1e-12);
  EXPECT_NEAR(total.ambient, 0.16, 1e-12);
  EXPECT_EQ(total.shadowStrength, 0);
  EXPECT_NEAR(*total.materialAmbient, 0.16, 1e-12);
  EXPECT_NEAR(total.tintB, 0.85, 1e-12);
  EXPECT_NEAR(total.groundTintB, 0.34, 1e-12);
  // An eclipse changes brightness and colour but leaves the direction alone.
  EXPECT_EQ(total.lightEast, day.lightEast);
  EXPECT_EQ(total.lightUp, day.lightUp);
  EXPECT_NEAR(applySolarEclipse(day, 1, false).intensity, 0.08, 1e-12);

  // Half the darkness: half way, shadows by the square of the light left.
  const SceneLighting half = applySolarEclipse(day, 0.5, false);
  EXPECT_NEAR(half.intensity, 0.08 + (day.intensity - 0.08) * 0.5, 1e-12);
  EXPECT_NEAR(half.skyTintR, 0.24 + (day.skyTintR - 0.24) * 0.5, 1e-12);
  // Daylight carries no materialAmbient, so the dimming starts from its ambient.
  EXPECT_NEAR(*half.materialAmbient, 0.16 + (day.ambient - 0.16) * 0.5, 1e-12);
  EXPECT_NEAR(half.shadowStrength, day.shadowStrength * 0.25, 1e-12);
  // A darkness above 1 leaves no light, as 1 does.
  EXPECT_NEAR(applySolarEclipse(day, 3, true).intensity, 0.025, 1e-12);
}

TEST(SceneLighting, BlendMixesEveryValueAndNormalisesTheDirection) {
  const SceneLighting night = nightLighting(-5, 0, 50, 0.2);
  const SceneLighting day = daylightLighting(20, 90);
  SceneLighting start = blendSceneLighting(night, day, 0);
  EXPECT_EQ(start.materialAmbient, night.ambient);
  // Blending fills in materialAmbient even at t = 0, where the night light has none. It is cleared
  // so that the remaining values can be compared as a whole.
  start.materialAmbient.reset();
  EXPECT_EQ(start, night);  // the starlight comes from straight up: already unit

  const SceneLighting neutral = blendSceneLighting(neutralSceneLighting, neutralSceneLighting, 0);
  EXPECT_NEAR(std::hypot(neutral.lightEast, neutral.lightNorth, neutral.lightUp), 1, 1e-12);
  EXPECT_EQ(neutral.materialAmbient, 0.4);

  const SceneLighting mid = blendSceneLighting(night, day, 0.5);
  EXPECT_NEAR(mid.intensity, (night.intensity + day.intensity) / 2, 1e-12);
  EXPECT_NEAR(mid.skyglow, 0.1, 1e-12);
  EXPECT_NEAR(mid.groundTintG, (night.groundTintG + day.groundTintG) / 2, 1e-12);
  EXPECT_NEAR(*mid.materialAmbient, (night.ambient + day.ambient) / 2, 1e-12);
  // Components are averaged first and then scaled to unit length. Up is (1 + sin 20°) / 2 = 0.671
  // and the length 0.819, which gives 0.819: an altitude of 55°, half way between 90° and 20°.
  const double e = day.lightEast / 2, u = (1 + day.lightUp) / 2, len = std::hypot(e, day.lightNorth / 2, u);
  EXPECT_NEAR(mid.lightEast, e / len, 1e-12);
  EXPECT_NEAR(mid.lightUp, u / len, 1e-12);
  // t is not clamped.
  EXPECT_NEAR(blendSceneLighting(night, day, 2).ambient, 2 * day.ambient - night.ambient, 1e-12);

  // Opposite directions cancel: the zero vector is kept, not made NaN.
  SceneLighting down = night;
  down.lightUp = -1;
  const SceneLighting none = blendSceneLighting(night, down, 0.5);
  EXPECT_EQ(none.lightUp, 0);
  EXPECT_EQ(none.lightEast, 0);
}

TEST(SceneLighting, NearlyEqualOnBothSidesOfItsLimits) {
  const SceneLighting base = daylightLighting(25, 140);
  EXPECT_TRUE(lightingNearlyEqual(base, base));
  EXPECT_TRUE(lightingNearlyEqual(base, daylightLighting(25.04, 140)));
  EXPECT_FALSE(lightingNearlyEqual(base, daylightLighting(25.1, 140)));
  EXPECT_FALSE(lightingNearlyEqual(base, daylightLighting(25, 140.1 / std::cos(25 * kDeg))));
  // Directions compare by their angle: the neutral light (not of unit length)
  // equals itself and a longer copy of itself, a light without direction
  // only another without.
  EXPECT_TRUE(lightingNearlyEqual(neutralSceneLighting, neutralSceneLighting));
  SceneLighting longer = neutralSceneLighting;
  longer.lightEast *= 2, longer.lightNorth *= 2, longer.lightUp *= 2;
  EXPECT_TRUE(lightingNearlyEqual(neutralSceneLighting, longer));
  SceneLighting turned = neutralSceneLighting;
  turned.lightEast += 0.01;
  EXPECT_FALSE(lightingNearlyEqual(neutralSceneLighting, turned));
  SceneLighting sunless = base;
  // A zero vector has no angle to compare and would give NaN if normalised, so it needs a case of
  // its own, checked in both argument orders.
  sunless.lightEast = sunless.lightNorth = sunless.lightUp = 0;
  EXPECT_TRUE(lightingNearlyEqual(sunless, sunless));
  EXPECT_FALSE(lightingNearlyEqual(sunless, base));
  EXPECT_FALSE(lightingNearlyEqual(base, sunless));
  // Each value on both sides of 2^-9.
  std::vector<double SceneLighting::*> fields = {
      &SceneLighting::ambient,     &SceneLighting::intensity,   &SceneLighting::tintR,
      &SceneLighting::tintG,       &SceneLighting::tintB,       &SceneLighting::skyTintR,
      &SceneLighting::skyTintG,    &SceneLighting::skyTintB,    &SceneLighting::groundTintR,
      &SceneLighting::groundTintG, &SceneLighting::groundTintB, &SceneLighting::shadowStrength,
      &SceneLighting::skyglow};
  for (double SceneLighting::*field : fields) {
    // 2^-9 is 0.001953125, so 0.0019 must pass and 0.002 must fail, in either direction and with
    // the arguments swapped.
    for (const double change : {0.0019, -0.0019, 0.002, -0.002}) {
      SceneLighting moved = base;
      moved.*field += change;
      EXPECT_EQ(lightingNearlyEqual(base, moved), std::abs(change) < 0.00195) << change;
      EXPECT_EQ(lightingNearlyEqual(moved, base), std::abs(change) < 0.00195) << change;
    }
  }
  // The effective materialAmbient: absent reads as ambient.
  SceneLighting withMaterial = base;
  withMaterial.materialAmbient = base.ambient + 0.0019;
  EXPECT_TRUE(lightingNearlyEqual(base, withMaterial));
  withMaterial.materialAmbient = base.ambient + 0.002;
  EXPECT_FALSE(lightingNearlyEqual(base, withMaterial));
}

TEST(SceneLighting, SkyLightIsDayNightOrTheBlendBetween) {
  SkyLightInputs sky{.sunAltitude = 0,
                     .sunAzimuth = 250,
                     .moonAltitude = 20,
                     .moonAzimuth = 100,
                     .moonIllumination = 80,
                     .skyglowFactor = 0.5};
  // Works on a copy, so each call differs from the shared inputs in the Sun's altitude alone.
  const auto at = [&](double sunAltitude) {
    SkyLightInputs s = sky;
    s.sunAltitude = sunAltitude;
    return lightingForSky(s);
  };
  const SceneLighting night = nightLighting(20, 100, 80, 0.21);
  EXPECT_EQ(at(-3.99), daylightLighting(-3.99, 250));
  EXPECT_EQ(at(30), daylightLighting(30, 250));
  // At -4 the blend has reached the daylight, but carries materialAmbient.
  EXPECT_TRUE(lightingNearlyEqual(at(-4), daylightLighting(-4, 250)));
  EXPECT_TRUE(at(-4).materialAmbient.has_value());
  // The blend's weight is the smooth step of (altitude + 10) / 6: at -7 that is 3 / 6 = 0.5, which
  // the smooth step leaves at 0.5.
  EXPECT_EQ(at(-7), blendSceneLighting(night, daylightLighting(-7, 250), 0.5));
  EXPECT_EQ(at(-9.99), blendSceneLighting(night, daylightLighting(-9.99, 250), smoothStep01(0.01 / 6)));
  EXPECT_EQ(at(-10), night);
  EXPECT_EQ(at(-40), night);
  // An unknown Sun altitude must end up as night, not as daylight or a blend full of NaN.
  EXPECT_EQ(at(std::numeric_limits<double>::quiet_NaN()), night);

  // The night's Moon: 50 % when unknown, times the lunar eclipse's factor.
  sky.sunAltitude = -20;
  sky.moonIllumination = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(lightingForSky(sky), nightLighting(20, 100, 50, 0.21));
  sky.moonIllumination = 100;
  sky.lunarEclipseBrightness = 0.05;
  // 100 % × 0.05 = 5 %.
  EXPECT_EQ(lightingForSky(sky), nightLighting(20, 100, 5, 0.21));

  // The day dimmed by the eclipse.
  sky.sunAltitude = 35;
  sky.eclipseDarkness = 1;
  sky.eclipseTotal = true;
  EXPECT_EQ(lightingForSky(sky), applySolarEclipse(daylightLighting(35, 250), 1, true));
}

TEST(SceneLighting, DiscOverlap) {
  struct Row {
    double a, b, d, fraction;
  };
  // The result is the share of the first disc's area that the second covers: radii 1 and 0.5 give
  // 0.5² = 0.25 for as long as the small disc lies inside, up to and including d = 0.5. Discs that
  // only touch share nothing, and a radius of zero or less gives 0 instead of a division by zero.
  const Row rows[] = {
      {1, 1, 0, 1},
      {1, 0.5, 0, 0.25},
      {0.5, 1, 0.2, 1},
      {1, 1, 2, 0},
      {1, 1, 2.5, 0},
      {0, 1, 0, 0},
      {1, 0, 0, 0},
      {-1, 1, 0, 0},
      {1, 0.5, 0.5, 0.25},
      // Two unit discs one radius apart: (2 acos(1/2) − √3/2) / π by hand.
      {1, 1, 1, 0.39100221895577075},
  };
  for (const Row& r : rows) EXPECT_NEAR(discOverlapFraction(r.a, r.b, r.d), r.fraction, 1e-12) << r.a << r.b << r.d;
  // Covered share grows as the discs close in.
  double last = 0;
  // Radii 1 and 0.9 first meet at d = 1.9, so the earliest steps all give 0, and the check has to
  // allow equal values.
  for (double d = 1.99; d > 0.5; d -= 0.01) {
    const double f = discOverlapFraction(1, 0.9, d);
    EXPECT_GE(f, last);
    last = f;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
