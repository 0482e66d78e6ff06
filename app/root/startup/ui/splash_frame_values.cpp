#include "root/startup/ui/splash_frame_values.h"

#include <algorithm>

namespace orvane::root {
namespace {

constexpr platform::ui::CubicCurve kGlobeScaleCurve{0.175, 0.885, 0.32, 1.275};
constexpr platform::ui::CubicCurve kFadeCurve{0, 0, 0.58, 1};
constexpr platform::ui::CubicCurve kRingCurve{0.445, 0.05, 0.55, 0.95};

}  // namespace

double easedProgress(const platform::ui::CubicCurve& curve, double t, double start, double end) {
  const double linear =
      end > start ? std::clamp((t - start) / (end - start), 0.0, 1.0) : (t >= end ? 1.0 : 0.0);
  return curve.transform(linear);
}

SplashFrameValues splashFrameValues(double t) {
  return {
      .globeScale = easedProgress(kGlobeScaleCurve, t, 0.7, 0.9),
      .globeOpacity = easedProgress(kFadeCurve, t, 0.7, 0.82),
      .ringProgress = easedProgress(kRingCurve, t, 0.84, 1.0),
      .wordmarkOpacity = easedProgress(kFadeCurve, t, 0.82, 1.0),
  };
}

StartLogoColumn startLogoColumn(QSizeF window) {
  const double side = std::clamp(std::min(window.width(), window.height()) * 0.42, 140.0, 280.0);
  const double wordmarkWidth = side * 0.95;
  const double wordmarkHeight = wordmarkWidth / kWordmarkAspect;
  const double top = (window.height() - (side + kStartLogoGap + wordmarkHeight)) / 2;
  const double centreX = window.width() / 2;
  return {.side = side,
          .logo = QRectF(centreX - side / 2, top, side, side),
          .wordmark = QRectF(centreX - wordmarkWidth / 2, top + side + kStartLogoGap, wordmarkWidth, wordmarkHeight)};
}

}  // namespace orvane::root
