/*
 * Computes how dark the night overlay gets and up to three points that anchor the Milky Way band.
 * An alpha of 0 or less yields no anchors. The samples are treated as a closed loop and searched
 * in both directions from the highest one.
 */
#include "map/painters/core/milky_way_band_rules.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace orvane::map {
namespace {

// The azimuth where the band passes altitude 0 between two samples, taking
// the short way round between their azimuths.
double crossingAzimuth(double az0, double alt0, double az1, double alt1) {
  // The callers pass ends on opposite sides of the horizon, so the divisor is not 0.
  const double t = alt0 / (alt0 - alt1);
  // From 350° at altitude −10 to 10° at altitude 10, delta is 20 rather than −340 and t is 0.5,
  // which gives azimuth 0.
  double delta = std::fmod(az1 - az0 + 540.0, 360.0) - 180.0;
  return std::fmod(az0 + delta * t + 360.0, 360.0);
}

}  // namespace

int nightShadeAlpha(bool bandOn, double sunAltitude) {
  // The negated comparison also sends a NaN altitude to 0.
  if (!bandOn || !(sunAltitude <= -12)) return 0;
  // At −15° the fraction is 0.5, so the alpha is 102.
  return int(std::lround(std::clamp((-12 - sunAltitude) / 6, 0.0, 1.0) * 204));
}

std::vector<std::pair<double, double>> milkyWayBandAnchors(int bandAlpha, const std::vector<double>& samples) {
  const std::size_t n = samples.size() / 2;
  if (bandAlpha <= 0 || n == 0) return {};
  std::size_t top = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (samples[2 * i + 1] > samples[2 * top + 1]) top = i;
  }
  if (samples[2 * top + 1] < 0) return {};
  // Walk the closed loop from the highest sample: backward to the rising
  // crossing, forward to the setting one.
  const auto az = [&](std::size_t i) { return samples[2 * (i % n)]; };
  const auto alt = [&](std::size_t i) { return samples[2 * (i % n) + 1]; };
  std::optional<double> rising;
  std::optional<double> setting;
  for (std::size_t step = 1; step < n; ++step) {
    const std::size_t here = (top + n - step + 1) % n;
    const std::size_t before = (top + n - step) % n;
    if (alt(before) < 0 && alt(here) >= 0) {
      rising = crossingAzimuth(az(before), alt(before), az(here), alt(here));
      break;
    }
  }
  for (std::size_t step = 1; step < n; ++step) {
    const std::size_t here = (top + step - 1) % n;
    const std::size_t after = (top + step) % n;
    if (alt(here) >= 0 && alt(after) < 0) {
      setting = crossingAzimuth(az(here), alt(here), az(after), alt(after));
      break;
    }
  }
  // A band wholly above the horizon has no crossings, so the highest sample stands alone.
  std::vector<std::pair<double, double>> anchors;
  if (rising) anchors.emplace_back(*rising, 0.0);
  anchors.emplace_back(az(top), alt(top));
  if (setting) anchors.emplace_back(*setting, 0.0);
  return anchors;
}

}  // namespace orvane::map
