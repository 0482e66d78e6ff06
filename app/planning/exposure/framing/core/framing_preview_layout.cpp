/*
 * Sizes and centres the two nested boxes of the framing preview, clamping the subject's box first
 * and fitting the silhouette into it.
 */
#include "planning/exposure/framing/core/framing_preview_layout.h"

#include <algorithm>

namespace orvane::planning {
namespace {

// At least 6 even when the frame is too small for 6 .. size − 4.
double clampSide(double value, double size) { return std::max(6.0, std::min(value, size - 4)); }

PreviewBox centred(double width, double height, double w, double h) {
  return {(width - w) / 2, (height - h) / 2, w, h};
}

}  // namespace

FramingPreviewBoxes framingPreviewBoxes(double width, double height, double fillWidth, double fillHeight,
                                        double subjectAspect) {
  const double bw = clampSide(fillWidth * width, width);
  const double bh = clampSide(fillHeight * height, height);
  // Each side is limited by the other through the ratio: a 100 × 100 box with ratio 0.5 gives 50 ×
  // 100. The ratio must be above 0.
  const double sw = std::min(bw, bh * subjectAspect);
  const double sh = std::min(bh, bw / subjectAspect);
  return {centred(width, height, bw, bh), centred(width, height, sw, sh)};
}

double previewFrameAspect(double frameAspect) { return std::clamp(frameAspect, 0.3, 4.0); }

}  // namespace orvane::planning
