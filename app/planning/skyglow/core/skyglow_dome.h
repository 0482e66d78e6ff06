#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace orvane::planning {

// One sampling of the town glow around a place.
struct SkyglowDome {
  static constexpr int kAzimuthBins = 90;   // bin i: i × 4 degrees, clockwise from north
  static constexpr int kAltitudeBins = 30;  // bin j: j × 45 / 29 degrees, 0 to 45
  static constexpr int kTopAltitude = 45;   // degrees at the top altitude bin
  static constexpr int kHorizonSteps = 360;  // a built dome's horizon: one value per whole degree

  // Relative glow by azimuth bin, then altitude bin.
  std::array<std::array<double, kAltitudeBins>, kAzimuthBins> glowGrid{};
  // Horizon altitudes in degrees, evenly spaced in azimuth from north; any
  // length, may be empty.
  std::vector<double> horizonProfile;
  // The local glow, 0..1: how much lights nearer than 25 km wash out the sky
  // of the place itself.
  double localGlow = 0;
};

// The dome of a place without light: a zero grid, a flat 360-value horizon and
// no local glow.
SkyglowDome emptySkyglowDome();

// The key of the 0.02-degree cell a place lies in: round(latitude x 50) "_"
// round(longitude x 50). Places of one cell share their dome and terrain.
std::string skyglowPlaceKey(double latitude, double longitude);

// The degrees an altitude bin stands for.
double skyglowAltitudeOfBin(int bin);

// Whether some glow value weighted by `skyglowLevel` (0 to 1) exceeds 0.2: a
// glow dome stands out.
bool hasDistinctDome(const SkyglowDome& dome, double skyglowLevel);

// No dome stands out and the weighted overall glow is below 0.08.
bool isCleanSky(const SkyglowDome& dome, double skyglowLevel);

// The weighted glow at a direction (degrees from north, any value) and
// altitude (degrees): 0 below 0 or above 45, else the nearest bins.
double skyglowAt(const SkyglowDome& dome, double azimuth, double altitude, double skyglowLevel);

// The brightest direction: the azimuth bin with the largest unweighted value
// over its altitudes (the first on ties), and the height of its dome: the
// highest altitude whose unweighted value exceeds 0.35, 0 when none does.
struct BrightestGlow {
  double azimuth = 0;     // degrees
  double domeHeight = 0;  // degrees
};
BrightestGlow brightestGlow(const SkyglowDome& dome);

// Of the eight compass points (0 north, 1 north-east, ... 7 north-west), the
// one a direction in degrees falls in.
int compassPointOf(double azimuth);

// How the Milky-Way centre (declination -28.93611°) meets the horizon at a
// latitude.
enum class MilkyWayRiseKind { never, intoGlow, clear };
struct MilkyWayRise {
  MilkyWayRiseKind kind = MilkyWayRiseKind::never;
  double azimuth = 0;      // rise direction, degrees from north
  double culmination = 0;  // highest altitude, degrees
};
// `never` when the centre culminates at or below the horizon or never rises;
// otherwise whether the weighted glow at the rise direction, at the larger of
// (horizon + 2) and min(0.6 × culmination, 10) degrees, exceeds 0.22 while
// that altitude is not above the culmination.
MilkyWayRise milkyWayRise(const SkyglowDome& dome, double latitude, double skyglowLevel);

}  // namespace orvane::planning
