/*
 * Estimates how blurred a subject looks at a given distance through a given lens, and sorts
 * distances into blur levels. The viewport must be set first, because it supplies the pixels per
 * millimetre; until then every blur is 0.
 */
#include "viewfinder/painter/core/depth_of_field_blur.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

// Below this a subject counts as sharp: half a level step under the reference.
const double kSharpLimit = DepthOfFieldBlur::kReferenceBlur / std::pow(2.0, 0.25);

}  // namespace

// The clamps keep the f-number at 1 or more, so blurAt can divide by it.
DepthOfFieldBlur::DepthOfFieldBlur(const DepthOfFieldLens& lens)
    : focusDistanceMm_(std::clamp(lens.focusDistanceMetres, 0.05, 1000000.0) * 1000),
      focusAtInfinity_(lens.focusAtInfinity),
      sensorWidthMm_(lens.sensorWidthMm),
      focalLengthMm_(std::clamp(lens.focalLengthMm, 1.0, 1200.0)),
      fNumber_(std::clamp(lens.fNumber, 1.0, 32.0)) {}

void DepthOfFieldBlur::setViewport(double width, double) {
  // Zero marks an unusable width or sensor and turns the blur off.
  pixelsPerMm_ = width > 0 && sensorWidthMm_ > 0 ? width / sensorWidthMm_ : 0;
  viewportKnown_ = true;
}

double DepthOfFieldBlur::blurAt(double distance) const {
  if (!(pixelsPerMm_ > 0)) return 0;
  const double s = std::max(distance * 1000, 1.0);
  // For 50 mm at f/2 focused at 5 m, a subject at 10 m gives 1250 * 5000 / (10000 * 4950), about
  // 0.126 mm.
  const double f = focalLengthMm_, n = fNumber_;
  // Circle of confusion on the sensor (mm), thin-lens form.
  const double c = focusAtInfinity_
                       ? f * f / (n * s)
                       : f * f / n * std::fabs(s - focusDistanceMm_) / (s * std::max(focusDistanceMm_ - f, 1.0));
  const double b = c * kBlurFactor * pixelsPerMm_;
  if (!std::isfinite(b)) return kMaxBlur;
  return std::clamp(b, 0.0, kMaxBlur);
}

double DepthOfFieldBlur::farBackgroundBlur() const { return pixelsPerMm_ > 0 ? blurAt(1000000) : 0; }

int DepthOfFieldBlur::blurLevel(double distance) const {
  const double b = blurAt(distance);
  if (b < kSharpLimit) return kSharpLevel;
  // Two levels per doubling of the blur: four times the reference gives k = 4, which is level 20
  // behind the focus and 10 in front.
  const int k = std::clamp(static_cast<int>(std::lround(std::log(b / kReferenceBlur) / std::log(std::numbers::sqrt2))),
                           0, 14);
  if (!focusAtInfinity_ && distance >= focusDistanceMm_ / 1000) return 16 + k;
  return 14 - k;
}

bool DepthOfFieldBlur::hasNoticeableBlur() const {
  if (!viewportKnown_ || !(pixelsPerMm_ > 0)) return false;
  // Tests a near and a far distance, since blur grows away from the focus on both sides.
  return std::max(blurAt(0.5), blurAt(100000)) >= kSharpLimit;
}

const std::array<int, DepthOfFieldBlur::kLevelCount>& blurLevelOrder() {
  static const std::array<int, DepthOfFieldBlur::kLevelCount> order = [] {
    std::array<int, DepthOfFieldBlur::kLevelCount> levels{};
    // Descending, so levels behind the focus precede those in front.
    for (int i = 0; i < DepthOfFieldBlur::kLevelCount; ++i) levels[i] = DepthOfFieldBlur::kLevelCount - 1 - i;
    return levels;
  }();
  return order;
}

double sceneBlurRadius(const SceneBlurInputs& inputs) {
  if (inputs.skyOnly || inputs.calibratingDecodedPictureWithTerrainOverlay || !inputs.blur) return 0;
  // Changes the caller's blur object, and must precede the background query, which depends on the
  // scale.
  inputs.blur->setViewport(inputs.viewportWidth, inputs.viewportHeight);
  const double b = inputs.blur->farBackgroundBlur();
  return b >= 0.1 ? b : 0;
}

}  // namespace orvane::viewfinder
