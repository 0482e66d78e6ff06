/*
 * Estimates how long the shutter can stay open under a given sky and which lens takes in a whole
 * pass. The exposure side turns Sun altitude and light pollution into an exposure value, then
 * combines that with ISO and f-number into seconds. The lens side measures the angles between
 * three points of the trail and picks a rung of a focal-length ladder.
 */
#include "aerospace/station_transits/core/pass_exposure_guide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace orvane::aerospace {
namespace {

// (Sun altitude, sky EV at ISO 100), from day to deep night.
constexpr std::array<std::pair<double, double>, 7> kSkyEvTable{
    {{10, 14}, {0, 13}, {-4, 11}, {-6, 9}, {-8, 5}, {-12, -1}, {-18, -6}}};

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

double skyExposureValue(double sunAltitudeDeg, double lightPollution) {
  double ev = kSkyEvTable.back().second;
  if (sunAltitudeDeg >= kSkyEvTable.front().first) {
    ev = kSkyEvTable.front().second;
  } else {
    // Altitudes fall along the table, so the first row not above the Sun closes the bracketing
    // pair. At -5 that is (-6, 9) below (-4, 11), giving 9 + 1/2 * 2 = 10. Below -18 no row
    // matches and the last value stays.
    for (std::size_t i = 1; i < kSkyEvTable.size(); ++i) {
      const auto [hiAlt, hiEv] = kSkyEvTable[i - 1];
      const auto [loAlt, loEv] = kSkyEvTable[i];
      if (sunAltitudeDeg >= loAlt) {
        ev = loEv + (sunAltitudeDeg - loAlt) / (hiAlt - loAlt) * (hiEv - loEv);
        break;
      }
    }
  }
  return ev + 3.0 * std::clamp(lightPollution, 0.0, 1.0);
}

double passSafeShutterSeconds(double iso, double fNumber, double sunAltitudeDeg, double lightPollution) {
  // The base-2 logarithm adds one stop per doubling of ISO. With a sky value of -6, ISO 1600 gives
  // -6 + 4 = -2, and f/2 then allows 4 / 0.25 = 16 s.
  const double ev = skyExposureValue(sunAltitudeDeg, lightPollution) + std::log(iso / 100.0) / std::numbers::ln2;
  const double t = fNumber * fNumber / std::pow(2.0, ev);
  return std::isfinite(t) && t > 0.5 ? t : 30.0;
}

int clampedPassExposureSeconds(double safeSeconds) {
  return static_cast<int>(std::clamp(std::round(safeSeconds), 1.0, 30.0));
}

double skyAngleBetween(const PassSkyPoint& a, const PassSkyPoint& b) {
  const double e1 = a.elevationDeg * kRadiansPerDegree;
  const double e2 = b.elevationDeg * kRadiansPerDegree;
  const double da = (a.azimuthDeg - b.azimuthDeg) * kRadiansPerDegree;
  // Rounding can push the cosine just past 1 for equal directions, and acos would then return NaN.
  const double c = std::clamp(std::sin(e1) * std::sin(e2) + std::cos(e1) * std::cos(e2) * std::cos(da), -1.0, 1.0);
  return std::acos(c) / kRadiansPerDegree;
}

std::optional<double> recommendedFocalForPass(const PassSkyPoint& start, const PassSkyPoint& peak, const PassSkyPoint& end,
                                              double sensorWidthMm, double sensorHeightMm,
                                              const std::vector<double>& focalLadder) {
  const double w = std::max({skyAngleBetween(start, peak), skyAngleBetween(start, end), skyAngleBetween(peak, end)});
  // The negated comparison also rejects a NaN angle.
  if (!(w > 0) || w >= 170) return std::nullopt;
  const double field = std::clamp(1.25 * w, 1.0, 170.0);
  const double diagonal = std::hypot(sensorWidthMm, sensorHeightMm);
  // Dividing by 360 halves the field while converting it to radians. A trail of 80 degrees needs a
  // field of 100; on a 36 x 24 mm sensor that requires about 18.2 mm, so a ladder of 14, 18, 24
  // yields 18.
  const double required = diagonal / (2.0 * std::tan(field * std::numbers::pi / 360.0));
  std::optional<double> best;
  for (const double mm : focalLadder) {
    if (mm <= required) best = mm;
  }
  return best.value_or(8.0);
}

}  // namespace orvane::aerospace
