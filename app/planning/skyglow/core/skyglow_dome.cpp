/*
 * Reads a finished dome without changing it: whether glow stands out, where it is strongest, how
 * much lies in a given direction and whether the Milky Way's centre rises into it. The stored grid
 * is unweighted, so the skyglow level is multiplied in at each query; brightestGlow takes no level
 * and compares raw values. milkyWayRise draws on both the horizon profile and skyglowAt.
 */
#include "planning/skyglow/core/skyglow_dome.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::planning {
namespace {

constexpr double kDistinctDome = 0.2;
constexpr double kCleanOverall = 0.08;
constexpr double kDomeEdge = 0.35;
constexpr double kRiseGlow = 0.22;
constexpr double kCentreDeclination = -28.93611;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

double wrap360(double degrees) {
  const double wrapped = std::fmod(degrees, 360.0);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

// The remainder takes the sign of the value, so the count is added before the second one: with 90
// bins, -1 becomes 89 and 90 becomes 0.
int wrapIndex(long value, int count) { return static_cast<int>(((value % count) + count) % count); }

}  // namespace

SkyglowDome emptySkyglowDome() {
  SkyglowDome dome;
  dome.horizonProfile.assign(SkyglowDome::kHorizonSteps, 0.0);
  return dome;
}

// Latitude 47.38 and longitude 8.54 give "2369_427". Rounding centres each cell on a multiple of
// 0.02 degrees.
std::string skyglowPlaceKey(double latitude, double longitude) {
  return std::to_string(std::lround(latitude * 50)) + "_" + std::to_string(std::lround(longitude * 50));
}

double skyglowAltitudeOfBin(int bin) { return bin * 45.0 / (SkyglowDome::kAltitudeBins - 1); }

bool hasDistinctDome(const SkyglowDome& dome, double skyglowLevel) {
  for (const auto& column : dome.glowGrid) {
    for (const double value : column) {
      if (value * skyglowLevel > kDistinctDome) return true;
    }
  }
  return false;
}

bool isCleanSky(const SkyglowDome& dome, double skyglowLevel) {
  return !hasDistinctDome(dome, skyglowLevel) && dome.localGlow * skyglowLevel < kCleanOverall;
}

double skyglowAt(const SkyglowDome& dome, double azimuth, double altitude, double skyglowLevel) {
  if (!(altitude >= 0 && altitude <= 45)) return 0;
  // Rounding can reach the bin count itself: 359 degrees is 89.75 bins, rounds to 90 and must wrap
  // to bin 0, north.
  const int azimuthBin =
      wrapIndex(std::lround(wrap360(azimuth) / 360 * SkyglowDome::kAzimuthBins), SkyglowDome::kAzimuthBins);
  const int altitudeBin = std::clamp(static_cast<int>(std::lround(altitude / 45 * (SkyglowDome::kAltitudeBins - 1))),
                                     0, SkyglowDome::kAltitudeBins - 1);
  return dome.glowGrid[azimuthBin][altitudeBin] * skyglowLevel;
}

BrightestGlow brightestGlow(const SkyglowDome& dome) {
  int brightest = 0;
  double brightestValue = -INFINITY;
  for (int bin = 0; bin < SkyglowDome::kAzimuthBins; ++bin) {
    const auto& column = dome.glowGrid[bin];
    const double peak = *std::max_element(column.begin(), column.end());
    if (peak > brightestValue) {
      brightestValue = peak;
      brightest = bin;
    }
  }
  double height = 0;
  const auto& column = dome.glowGrid[brightest];
  // Walking down from the top makes the first value over the edge the highest one, even when lower
  // bins are darker.
  for (int altitude = SkyglowDome::kAltitudeBins - 1; altitude >= 0; --altitude) {
    if (column[altitude] > kDomeEdge) {
      height = skyglowAltitudeOfBin(altitude);
      break;
    }
  }
  return {.azimuth = brightest * 4.0, .domeHeight = height};
}

// Adding 22.5 centres each 45-degree sector on its compass point. From 337.5 degrees on, the
// quotient reaches 8, which the mask turns back into 0, north.
int compassPointOf(double azimuth) { return static_cast<int>(std::floor((wrap360(azimuth) + 22.5) / 45)) & 7; }

MilkyWayRise milkyWayRise(const SkyglowDome& dome, double latitude, double skyglowLevel) {
  MilkyWayRise rise;
  rise.culmination = 90 - std::abs(latitude - kCentreDeclination);
  // Cosine of the azimuth at which the centre crosses a flat horizon. At latitude 47 it is about
  // -0.71, a rise near 135 degrees, south-east.
  const double c = std::sin(radians(kCentreDeclination)) / std::cos(radians(latitude));
  // Beyond 1 in size there is no horizon crossing and so no rise direction; the kind stays never,
  // with the culmination already filled in.
  if (!(std::abs(c) <= 1) || rise.culmination <= 0) return rise;
  rise.azimuth = std::acos(c) * 180 / std::numbers::pi;
  double horizon = 0;
  if (const auto n = static_cast<long>(dome.horizonProfile.size()); n > 0) {
    horizon = dome.horizonProfile[wrapIndex(std::lround(wrap360(rise.azimuth) / 360 * n), static_cast<int>(n))];
  }
  const double testAltitude = std::max(horizon + 2, std::min(0.6 * rise.culmination, 10.0));
  const bool glows =
      testAltitude <= rise.culmination && skyglowAt(dome, rise.azimuth, testAltitude, skyglowLevel) > kRiseGlow;
  rise.kind = glows ? MilkyWayRiseKind::intoGlow : MilkyWayRiseKind::clear;
  return rise;
}

}  // namespace orvane::planning
