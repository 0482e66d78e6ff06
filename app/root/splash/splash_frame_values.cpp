#include "root/splash/splash_frame_values.h"

#include <algorithm>

namespace orvane::root {
double easedProgress(const platform::ui::CubicCurve& curve, double t, double start, double end) {
  const double linear =
      end > start ? std::clamp((t - start) / (end - start), 0.0, 1.0) : (t >= end ? 1.0 : 0.0);
  return curve.transform(linear);
}

SplashFrameValues splashFrameValues(double t) {
  return {
      .globeScale = easedProgress(kSplashEaseOutBack, t, 0.7, 0.9),
      .globeOpacity = easedProgress(kSplashEaseOut, t, 0.7, 0.82),
      .ringProgress = easedProgress(kSplashEaseInOutSine, t, 0.84, 1.0),
      .wordmarkOpacity = easedProgress(kSplashEaseOut, t, 0.82, 1.0),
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
