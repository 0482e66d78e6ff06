#include "viewfinder/page/core/infinity_blur.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::viewfinder {

std::optional<double> infinityBlurPercent(double focalMm, double fNumber, double focusMetres, double cocMm) {
  if (!std::isfinite(focusMetres)) return std::nullopt;
  // A focus nearer than the focal length would put the image behind the
  // lens at a negative distance: 1 mm keeps the disc finite and positive.
  const double gapMm = std::max(1.0, focusMetres * 1000 - focalMm);
  const double discMm = focalMm * focalMm / (fNumber * gapMm);
  return cocMm > 0 ? discMm / cocMm * 100 : 0;
}

QualityColourMix blurColourMix(double percent) {
  if (percent <= 100) return {QualityColour::good, QualityColour::moderate, std::clamp(percent / 100, 0.0, 1.0)};
  const double t = std::isnan(percent) ? 0 : std::clamp((percent - 100) / 200, 0.0, 1.0);
  return {QualityColour::moderate, QualityColour::poor, t};
}

double hyperfocalDistanceMetres(double focalMm, double fNumber, double cocMm) {
  if (!(cocMm > 0)) return std::numeric_limits<double>::infinity();
  return (focalMm * focalMm / (fNumber * cocMm) + focalMm) / 1000;
}

}  // namespace orvane::viewfinder
