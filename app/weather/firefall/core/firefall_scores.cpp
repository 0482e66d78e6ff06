/*
 * Pure arithmetic turns angles, cloud, water, temperature and moonlight into ratings from 0 to 1,
 * and cuts a finished score into verdicts.
 */
#include "weather/firefall/core/firefall_scores.h"

#include <algorithm>
#include <cmath>

namespace orvane::weather {
namespace {

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

}  // namespace

double firefallAzimuthError(double azimuth) {
  // fmod keeps the sign of its first operand, hence the added turn: azimuth 80 gives -175, then
  // 185, which folds to 175.
  double error = std::fmod(azimuth - 255.0, 360.0);
  if (error < 0) error += 360.0;
  // fmod of a value just below a multiple of 360 can round up to 360 itself.
  if (error >= 360.0) error -= 360.0;
  return error > 180.0 ? 360.0 - error : error;
}

double geometryScore(double azimuthError, double altitude) {
  const double bearing = clamp01(1.0 - std::min(std::max(azimuthError - 3.0, 0.0), 6.0) / 6.0);
  const double height = clamp01(1.0 - std::min(std::max(std::abs(altitude) - 1.0, 0.0), 6.0) / 6.0);
  // A weighted sum, so one failed part doesn't zero the rating: 6 degrees off at altitude 4 gives
  // 0.39 + 0.11 = 0.5.
  return clamp01(0.78 * bearing + 0.22 * height);
}

double clearSkyScore(double cloudCover) { return clamp01(1.0 - cloudCover / 70.0); }

double flowScore(double waterMm, double maxTemperature) {
  return clamp01(0.25 + 0.35 * clamp01(waterMm / 18.0) + 0.4 * clamp01((maxTemperature - 1.0) / 7.0));
}

double moonlightScore(double illumination) {
  return illumination >= 0.65 ? clamp01((illumination - 0.65) / 0.35) : 0.0;
}

FirefallVerdict firefallVerdictFor(double score) {
  if (score >= 0.72) return FirefallVerdict::good;
  if (score >= 0.45) return FirefallVerdict::possible;
  return FirefallVerdict::poor;
}

}  // namespace orvane::weather
