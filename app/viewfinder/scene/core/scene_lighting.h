#pragma once

#include <optional>

namespace orvane::viewfinder {

// How the synthetic scene is lit: the direction towards the light in the
// scene frame (east, north, up; the presets give a unit vector, consumers use
// the values as they stand), its strength and colour, the colours the sky and
// the ground add, the cast-shadow strength and the artificial skyglow.
// Colour components are nominally 0..1. The defaults are the neutral light.
struct SceneLighting {
  double lightEast = -0.35;
  double lightNorth = 0.45;
  double lightUp = 0.82;
  double ambient = 0.55;  // ambient share of terrain brightness, 0..1
  double intensity = 1.0;
  double tintR = 1.0;
  double tintG = 1.0;
  double tintB = 1.0;
  // Ambient strength of models; `ambient` stands in where it is absent.
  std::optional<double> materialAmbient = 0.4;
  double skyTintR = 0.72;
  double skyTintG = 0.82;
  double skyTintB = 1.0;
  double groundTintR = 0.84;
  double groundTintG = 0.80;
  double groundTintB = 0.68;
  double shadowStrength = 0;  // 0..1
  double skyglow = 0;         // 0..1

  // materialAmbient, else ambient.
  double effectiveMaterialAmbient() const { return materialAmbient.value_or(ambient); }
  bool operator==(const SceneLighting&) const = default;
};

// The light the scene has when it does not follow the planning time: from the
// north-west above (a direction of length 0.9987, not normalised).
inline constexpr SceneLighting neutralSceneLighting{};

// A colour with components 0..1.
struct LightColour {
  double red = 0;
  double green = 0;
  double blue = 0;
};

// The smooth step t² (3 − 2t) of x clamped to 0..1.
double smoothStep01(double x);

// The relative air mass at an apparent altitude (degrees), 1..35; 1 for a
// value that is not finite.
double relativeAirMass(double altitude);

// The share of light of a wavelength (nm) that crosses `airMass` atmospheres, 0..1.
double atmosphericTransmittance(double wavelength, double airMass);

// The colour of direct light from a body at an apparent altitude (degrees):
// white overhead, reddened towards the horizon.
LightColour sunlightColour(double altitude);

// The daylight that follows the Sun (altitude and azimuth in degrees, azimuth
// clockwise from north); the light never comes from below 0.5°.
SceneLighting daylightLighting(double sunAltitude, double sunAzimuth);

// The night light: the Moon's when it is up (illumination in percent), else
// starlight; `glow` is the skyglow of the place, 0..1.
SceneLighting nightLighting(double moonAltitude, double moonAzimuth, double moonIllumination, double glow);

// The lighting dimmed by a solar eclipse of `darkness` (0..1; `total` for a
// total eclipse); the lighting itself when the darkness is not above 0.
SceneLighting applySolarEclipse(const SceneLighting& lighting, double darkness, bool total);

// The lighting `t` of the way from `from` to `to` (t not clamped); the
// direction is normalised unless it comes out of zero length, and the result
// always carries materialAmbient.
SceneLighting blendSceneLighting(const SceneLighting& from, const SceneLighting& to, double t);

// Whether two lightings light the scene alike: directions within about 0.05°
// and every other value within 2^-9. The relight waits until they differ.
bool lightingNearlyEqual(const SceneLighting& a, const SceneLighting& b);

// What the light of an instant and place is made of: the Sun and the Moon
// (degrees; the Moon's illumination in percent, NaN when unknown), the solar
// eclipse's darkness, the lunar eclipse's brightness factor (1 without one)
// and the skyglow factor of the place (0..1).
struct SkyLightInputs {
  double sunAltitude = 0;
  double sunAzimuth = 0;
  double moonAltitude = 0;
  double moonAzimuth = 0;
  double moonIllumination = 0;
  double eclipseDarkness = 0;
  bool eclipseTotal = false;
  double lunarEclipseBrightness = 1;
  double skyglowFactor = 0;
};

// The light of the sky: the daylight (dimmed by the eclipse) while the Sun is
// above -4°, the night light at or below -10° (also for a Sun altitude that
// is not a number), and between the two a smooth blend from night to day.
SceneLighting lightingForSky(const SkyLightInputs& sky);

// The share of disc A's area that disc B covers, 0..1: radii and the
// separation of the centres in any one angle unit.
double discOverlapFraction(double radiusA, double radiusB, double separation);

}  // namespace orvane::viewfinder
