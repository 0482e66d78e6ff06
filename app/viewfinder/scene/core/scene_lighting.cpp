/*
 * Works out the colours, strengths and direction of the scene's light from the positions of the
 * Sun and Moon. lightingForSky is where the parts meet: it builds a daylight state, dims it for a
 * solar eclipse, builds a night state from the Moon and glow, and blends the two through twilight.
 * Both states take their hue from the same air mass and transmittance model. The remaining
 * functions blend or compare finished states and measure how far two discs overlap.
 */
#include "viewfinder/scene/core/scene_lighting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "astronomy/engine/eclipse_shadow.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDegrees = std::numbers::pi / 180;
// cos 0.05°: directions closer than this light the scene alike.
constexpr double kSameDirectionDot = 0.99999962;
constexpr double kSameValue = 0.001953125;  // 2^-9

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

// East, north, up of a direction at an altitude and azimuth (degrees).
void setDirection(SceneLighting& lighting, double altitude, double azimuth) {
  const double h = altitude * kDegrees;
  const double z = azimuth * kDegrees;
  lighting.lightEast = std::sin(z) * std::cos(h);
  lighting.lightNorth = std::cos(z) * std::cos(h);
  lighting.lightUp = std::sin(h);
}

double luminance(const LightColour& c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; }

// The scalar fields besides the direction and materialAmbient, for the
// blends and the comparison.
constexpr std::array<double SceneLighting::*, 13> kScalarFields = {
    &SceneLighting::ambient,     &SceneLighting::intensity,   &SceneLighting::tintR,
    &SceneLighting::tintG,       &SceneLighting::tintB,       &SceneLighting::skyTintR,
    &SceneLighting::skyTintG,    &SceneLighting::skyTintB,    &SceneLighting::groundTintR,
    &SceneLighting::groundTintG, &SceneLighting::groundTintB, &SceneLighting::shadowStrength,
    &SceneLighting::skyglow};

}  // namespace

// Eases from 0 to 1 with no slope at either end, so ramps built on it join constant stretches
// without a kink; 0.25 gives 0.156.
double smoothStep01(double x) {
  const double t = clamp01(x);
  return t * t * (3 - 2 * t);
}

// An altitude that is not finite counts as overhead, and one below the horizon counts as the
// horizon. There the formula gives about 36.5, which the upper limit cuts to 35; overhead it falls
// just short of 1 and is raised to it.
double relativeAirMass(double altitude) {
  if (!std::isfinite(altitude)) return 1;
  const double a = std::clamp(altitude, 0.0, 90.0);
  // Kasten (1965), the altitude in degrees inside the power term.
  return std::clamp(1 / (std::sin(a * kDegrees) + 0.15 * std::pow(a + 3.885, -1.253)), 1.0, 35.0);
}

// The wavelength is in nanometres. Short waves lose most: through 35 air masses about 0.87 is left
// at 680 nm, 0.73 at 550 and 0.46 at 440.
double atmosphericTransmittance(double wavelength, double airMass) {
  // Rayleigh scattering alone: optical depth 0.009 at 550 nm, as λ^-4.
  return clamp01(std::exp(-0.009 * std::pow(wavelength / 550, -4) * airMass));
}

// Samples one wavelength each for red, green and blue, lifts all three by a common factor, then
// takes extra green and blue away near the horizon. At altitude 0 this gives roughly (0.95, 0.46,
// 0.11).
LightColour sunlightColour(double altitude) {
  const double m = relativeAirMass(altitude);
  const double r = atmosphericTransmittance(680, m);
  const double g = atmosphericTransmittance(550, m);
  const double b = atmosphericTransmittance(440, m);
  const double l = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  // Brings the dimmed light part of the way back up: the eye adapts.
  const double k = l > 0 ? std::pow(l, 0.72) / l : 1;
  const double q = std::isfinite(altitude) ? std::clamp(altitude, 0.0, 10.0) : 10;
  // Falls from 1 at the horizon to 0 at 10 degrees. At 5 degrees it is 0.5, leaving 0.79 of the
  // green and 0.61 of the blue.
  const double w = smoothStep01((10 - q) / 10);
  return {clamp01(r * k), clamp01(g * k * (1 - 0.42 * w)), clamp01(b * k * (1 - 0.78 * w))};
}

// Two ramps drive the values: g rises over 0 to 24 degrees and steers hue and ambient, p rises
// over -6 to 6 and steers intensity. At altitude 0 the intensity is 0.64 and the ambient 0.26;
// from 24 degrees up they are 1 and 0.40.
SceneLighting daylightLighting(double sunAltitude, double sunAzimuth) {
  const double h = sunAltitude;
  const LightColour c = sunlightColour(h);
  // Dividing by red leaves mainly the hue in the tint, since brightness is carried by the
  // intensity. The floor keeps the divisor away from zero.
  const double n = std::max(c.red, 0.35);
  const double g = smoothStep01(h / 24);
  const double p = clamp01((6 + h) / 12);
  SceneLighting lighting;
  // The direction stays half a degree above the horizon once the Sun is lower, so twilight never
  // lights the ground from below.
  setDirection(lighting, std::max(h, 0.5), sunAzimuth);
  lighting.ambient = 0.26 + 0.14 * g;
  lighting.intensity = 0.28 + 0.72 * p;
  lighting.tintR = clamp01(c.red / n);
  lighting.tintG = clamp01(c.green / n * (1 - 0.2 * (1 - g)));
  lighting.tintB = clamp01(c.blue / n * (1 - 0.38 * (1 - g)));
  lighting.materialAmbient.reset();
  lighting.skyTintR = 0.62 + 0.10 * g;
  lighting.skyTintG = 0.68 + 0.14 * g;
  lighting.skyTintB = 1.0;
  lighting.groundTintR = 0.96 - 0.12 * g;
  lighting.groundTintG = 0.66 + 0.14 * g;
  lighting.groundTintB = 0.42 + 0.26 * g;
  // Shadows fade in from -0.5 degrees to full strength at 3, with half strength at 1.25.
  lighting.shadowStrength = smoothStep01((h + 0.5) / 3.5);
  lighting.skyglow = 0;
  return lighting;
}

// The glow is set ahead of the branch, so it applies with or without the Moon. The Moon's
// illumination is a percentage.
SceneLighting nightLighting(double moonAltitude, double moonAzimuth, double moonIllumination, double glow) {
  SceneLighting lighting;
  lighting.materialAmbient.reset();
  lighting.skyglow = glow;
  if (moonAltitude > 0) {
    // The floor of 0.12 lets even a thin crescent cast a little light. Before the colour's
    // luminance is applied, the intensity runs from 0.316 at the floor to 0.58 at full Moon.
    const double i = std::clamp(moonIllumination / 100, 0.12, 1.0);
    const LightColour c = sunlightColour(moonAltitude);
    const double n = std::max(c.red, 0.35);
    setDirection(lighting, moonAltitude, moonAzimuth);
    lighting.ambient = 0.14;
    lighting.intensity = (0.3 * i + 0.28) * luminance(c);
    lighting.tintR = clamp01(c.red * 0.86 / n);
    lighting.tintG = clamp01(c.green * 0.92 / n);
    lighting.tintB = clamp01(c.blue / n);
    lighting.skyTintR = 0.38, lighting.skyTintG = 0.46, lighting.skyTintB = 0.82;
    lighting.groundTintR = 0.22, lighting.groundTintG = 0.24, lighting.groundTintB = 0.36;
    lighting.shadowStrength = 0.22 * i;
    return lighting;
  }
  // The Moon down (or its altitude unknown): faint bluish starlight from above.
  lighting.lightEast = 0, lighting.lightNorth = 0, lighting.lightUp = 1;
  lighting.ambient = 0.18;
  lighting.intensity = 0.16;
  lighting.tintR = 0.55, lighting.tintG = 0.62, lighting.tintB = 0.85;
  lighting.skyTintR = 0.30, lighting.skyTintG = 0.36, lighting.skyTintB = 0.62;
  lighting.groundTintR = 0.16, lighting.groundTintG = 0.18, lighting.groundTintB = 0.26;
  lighting.shadowStrength = 0;
  return lighting;
}

SceneLighting applySolarEclipse(const SceneLighting& lighting, double darkness, bool total) {
  // Written as a negation so that a NaN darkness also leaves the light unchanged.
  if (!(darkness > 0)) return lighting;
  const double e = clamp01(1 - darkness);  // the light left
  // Moves each value towards its eclipse level as the light goes. At darkness 0.75 in a partial
  // eclipse, an intensity of 1 becomes 0.08 + 0.92 x 0.25 = 0.31.
  const auto from = [e](double eclipse, double value) { return eclipse + (value - eclipse) * e; };
  SceneLighting dimmed = lighting;
  dimmed.ambient = from(0.16, lighting.ambient);
  dimmed.intensity = from(total ? 0.025 : 0.08, lighting.intensity);
  dimmed.tintR = from(0.46, lighting.tintR);
  dimmed.tintG = from(0.55, lighting.tintG);
  dimmed.tintB = from(0.85, lighting.tintB);
  dimmed.skyTintR = from(0.24, lighting.skyTintR);
  dimmed.skyTintG = from(0.30, lighting.skyTintG);
  dimmed.skyTintB = from(0.55, lighting.skyTintB);
  dimmed.groundTintR = from(0.20, lighting.groundTintR);
  dimmed.groundTintG = from(0.22, lighting.groundTintG);
  dimmed.groundTintB = from(0.34, lighting.groundTintB);
  dimmed.materialAmbient = from(0.16, lighting.effectiveMaterialAmbient());
  // Squared so that shadows fade faster than the light: a quarter of the light leaves a sixteenth
  // of the shadow strength.
  dimmed.shadowStrength = lighting.shadowStrength * e * e;
  return dimmed;
}

SceneLighting blendSceneLighting(const SceneLighting& from, const SceneLighting& to, double t) {
  const auto mix = [t](double a, double b) { return a + (b - a) * t; };
  SceneLighting blend;
  // A scalar field missing from kScalarFields would keep its default here and be overlooked by
  // lightingNearlyEqual.
  for (double SceneLighting::*field : kScalarFields) blend.*field = mix(from.*field, to.*field);
  blend.materialAmbient = mix(from.effectiveMaterialAmbient(), to.effectiveMaterialAmbient());
  double east = mix(from.lightEast, to.lightEast);
  double north = mix(from.lightNorth, to.lightNorth);
  double up = mix(from.lightUp, to.lightUp);
  const double length = std::sqrt(east * east + north * north + up * up);
  // Mixing two unit vectors shortens the result, to 0.71 halfway between perpendicular ones, so it
  // is stretched back. Exactly opposite directions cancel halfway, and the zero vector is then
  // kept rather than divided by zero.
  if (length > 0) east /= length, north /= length, up /= length;
  blend.lightEast = east, blend.lightNorth = north, blend.lightUp = up;
  return blend;
}

bool lightingNearlyEqual(const SceneLighting& a, const SceneLighting& b) {
  // The angle between the directions: the neutral light's is not of unit
  // length, and must still equal itself.
  const double dot = a.lightEast * b.lightEast + a.lightNorth * b.lightNorth + a.lightUp * b.lightUp;
  const double lengths =
      std::hypot(a.lightEast, a.lightNorth, a.lightUp) * std::hypot(b.lightEast, b.lightNorth, b.lightUp);
  // With a zero vector there is no angle to compare: two zero vectors count as the same direction,
  // a zero and a non-zero one do not.
  if (lengths == 0) {
    if (std::hypot(a.lightEast, a.lightNorth, a.lightUp) != std::hypot(b.lightEast, b.lightNorth, b.lightUp)) {
      return false;
    }
  } else if (dot < kSameDirectionDot * lengths) {
    return false;
  }
  if (std::abs(a.effectiveMaterialAmbient() - b.effectiveMaterialAmbient()) >= kSameValue) return false;
  return std::all_of(kScalarFields.begin(), kScalarFields.end(),
                     [&](double SceneLighting::*field) { return std::abs(a.*field - b.*field) < kSameValue; });
}

// A NaN Sun altitude fails both comparisons and ends as night.
SceneLighting lightingForSky(const SkyLightInputs& sky) {
  const double h = sky.sunAltitude;
  const SceneLighting day =
      applySolarEclipse(daylightLighting(h, sky.sunAzimuth), sky.eclipseDarkness, sky.eclipseTotal);
  if (h > -4) return day;
  const double illumination = std::isnan(sky.moonIllumination) ? 50 : sky.moonIllumination;
  // The lunar eclipse scales the illumination before nightLighting applies its floor, so a fully
  // darkened Moon above the horizon still gives the minimum moonlight.
  const SceneLighting night = nightLighting(sky.moonAltitude, sky.moonAzimuth,
                                            illumination * sky.lunarEclipseBrightness, 0.42 * sky.skyglowFactor);
  // The weight is 0 at -10 degrees, 0.5 at -7 and 1 at -4, so the blend meets pure night and pure
  // day without a jump.
  if (h > -10) return blendSceneLighting(night, day, smoothStep01((h + 10) / 6));
  return night;
}

// Discs that only touch give 0, as do NaN arguments through the negated tests. A negative
// separation is treated as concentric.
double discOverlapFraction(double radiusA, double radiusB, double separation) {
  // The engine's lens area refuses empty discs; here they simply cover nothing.
  if (!(radiusA > 0) || !(radiusB > 0) || !(separation < radiusA + radiusB)) return 0;
  return clamp01(astro::discObscuration(radiusA, radiusB, std::max(separation, 0.0)));
}

}  // namespace orvane::viewfinder
