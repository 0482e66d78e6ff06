#include "weather/shared_views/core/capture_view_geometry.h"

#include <algorithm>
#include <cmath>

namespace orvane::weather {

double transitHalfSpan(std::optional<double> closestSeparation, double objectSize, double discRadius) {
  const double contact = std::max(1.6 * (objectSize + discRadius), 8 * discRadius);
  // Without points the closest separation is infinite, which the clamp turns into the widest span.
  const double wanted = closestSeparation ? std::max(1.8 * *closestSeparation, contact) : 12.0;
  return std::clamp(std::isnan(wanted) ? 12.0 : wanted, 0.4, 12.0);
}

std::optional<ViewRect> discDetectionRect(double width, double height, double aspect, const ViewRect& discBox) {
  if (!(aspect > 0) || !std::isfinite(aspect) || !(width > 0) || !(height > 0)) return std::nullopt;
  double frameLeft = 0;
  double frameTop = 0;
  double frameWidth = width;
  double frameHeight = height;
  if (aspect < width / height) {
    frameWidth = aspect * height;
    frameLeft = (width - frameWidth) / 2;
  } else {
    frameHeight = width / aspect;
    frameTop = (height - frameHeight) / 2;
  }
  constexpr double kGrow = 8;
  return ViewRect{frameLeft + discBox.left * frameWidth - kGrow, frameTop + discBox.top * frameHeight - kGrow,
                  frameLeft + discBox.right * frameWidth + kGrow, frameTop + discBox.bottom * frameHeight + kGrow};
}

double focusJogInnerGap(double textWidth) { return textWidth != 0 ? textWidth / 2 + 7 : 0; }

std::vector<FocusJogTick> focusJogTicks(double width, double height, double textWidth, double offset) {
  constexpr double kSpacing = 16;
  const double cx = width / 2;
  const double cy = height / 2;
  const double gap = focusJogInnerGap(textWidth);
  const double limit = cx - cy - 12;
  std::vector<FocusJogTick> ticks;
  if (!(gap < limit) || !std::isfinite(offset)) return ticks;
  // The remainder is taken into [0, 16) so a drag to the left moves the ticks the same way as one to the right.
  double shift = std::fmod(offset, kSpacing);
  if (shift < 0) shift += kSpacing;
  const double first = cx + shift - kSpacing * std::floor((cx + shift) / kSpacing);
  for (double x = first; x <= width; x += kSpacing) {
    const double e = std::abs(x - cx);
    if (e < gap || e > limit) continue;
    const double w = std::clamp((e - gap) / (limit - gap), 0.0, 1.0);
    const double c = (1 - w) * (1 - w);
    ticks.push_back({x, std::clamp(0.3 + 0.7 * c, 0.3, 1.0), 1.3 + 0.9 * c, 6 + 18 * c});
  }
  return ticks;
}

}  // namespace orvane::weather
