#include "common/widgets/painters/core/small_glyph_geometry.h"

#include <algorithm>
#include <cmath>

namespace orvane::common::inline widgets {

LandscapeGlyphRing landscapeGlyphRing(double size) {
  const double diameter = 0.28 * size;
  const double right = size - 0.18 * size;
  return {{right - diameter, 0, diameter, diameter}, 0.075 * size};
}

CameraHeightGlyphLayout cameraHeightGlyphLayout(double size) {
  const double pinSize = 0.92 * size;
  const double heightSize = 0.6 * size;
  return {.pinBox = {0, 0.04 * size, 0.65 * size, pinSize},
          .pinIconSize = pinSize,
          .heightIconBox = {size - heightSize, size - heightSize, heightSize, heightSize}};
}

CondensedFit condensedFit(double naturalWidth, double naturalHeight, double maxWidth, double maxHeight) {
  CondensedFit fit;
  fit.width = std::clamp(naturalWidth, 0.0, std::max(0.0, maxWidth));
  fit.height = std::clamp(naturalHeight, 0.0, std::max(0.0, maxHeight));
  if (naturalWidth > 0) fit.scaleX = fit.width / naturalWidth;
  if (naturalHeight > 0) fit.scaleY = fit.height / naturalHeight;
  return fit;
}

bool paintedValueDiffers(double previous, double next) {
  return std::isnan(previous) || std::isnan(next) || previous != next;
}

}  // namespace orvane::common::widgets
