/*
 * Brings camera and observer numbers to finite values inside fixed ranges, and builds a camera's
 * text key through the same functions. Two inputs that normalise alike, such as headings -90 and
 * 270, therefore share a key.
 */
#include "user_data/threed_tiles/core/three_d_tiles_camera.h"

#include <algorithm>
#include <cmath>

namespace orvane::user_data {
namespace {

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

double normalisedThreeDTilesHeight(double heightM) { return finiteOr(heightM, 0); }

double normalisedThreeDTilesLiftEye(double liftEyeM) {
  // Infinity takes the default here, not the nearer bound, because the finite check comes before
  // the clamp.
  return std::isfinite(liftEyeM) ? std::clamp(liftEyeM, 0.3, 10.0) : 1.5;
}

double normalisedThreeDTilesHeading(double headingDeg) {
  if (!std::isfinite(headingDeg)) return 0;
  // The inner fmod keeps its input's sign, so 360 is added before the second one: -90 becomes 270,
  // and 725 becomes 5, then 365, then 5.
  const double wrapped = std::fmod(std::fmod(headingDeg, 360.0) + 360.0, 360.0);
  return wrapped >= 360.0 ? 0.0 : wrapped;
}

double normalisedThreeDTilesPitch(double pitchDeg) {
  return std::isfinite(pitchDeg) ? std::clamp(pitchDeg, -89.0, 89.0) : 0;
}

double normalisedThreeDTilesVerticalFov(double fovDeg) {
  return std::isfinite(fovDeg) ? std::clamp(fovDeg, 0.25, 120.0) : 45;
}

double normalisedThreeDTilesFrameWidth(double fraction) {
  return std::isfinite(fraction) ? std::clamp(fraction, 0.05, 1.0) : 1;
}

std::string threeDTilesCameraKey(double headingDeg, double pitchDeg, double fovYDeg) {
  // Whole hundredths keep tiny differences out of the key: 59.996 and 60 both give 6000.
  const auto part = [](double value) { return std::to_string(static_cast<long long>(std::llround(value * 100))); };
  return part(normalisedThreeDTilesHeading(headingDeg)) + ":" + part(normalisedThreeDTilesPitch(pitchDeg)) + ":" +
         part(normalisedThreeDTilesVerticalFov(fovYDeg));
}

}  // namespace orvane::user_data
