#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include "platform/ui/cubic_curve.h"

namespace orvane::root {

// The easing curves of the splash's layers (cubic Bezier control points).
inline constexpr platform::ui::CubicCurve kSplashEaseOutCubic{0.215, 0.61, 0.355, 1.0};
inline constexpr platform::ui::CubicCurve kSplashEaseInOut{0.42, 0.0, 0.58, 1.0};
inline constexpr platform::ui::CubicCurve kSplashEaseOut{0.0, 0.0, 0.58, 1.0};
inline constexpr platform::ui::CubicCurve kSplashEaseOutBack{0.175, 0.885, 0.32, 1.275};
inline constexpr platform::ui::CubicCurve kSplashEaseInOutSine{0.445, 0.05, 0.55, 0.95};

// The eased progress of one piece of the splash over the part [start, end]
// of the splash animation t (0 to 1): curve(clamp((t - start) / (end - start),
// 0, 1)); an empty part is a step at its end.
double easedProgress(const platform::ui::CubicCurve& curve, double t, double start, double end);

// How the splash's pieces stand at animation value t.
struct SplashFrameValues {
  double globeScale = 0;
  double globeOpacity = 0;
  // How much of the ring is revealed, 0 to 1.
  double ringProgress = 0;
  double wordmarkOpacity = 0;
  friend bool operator==(const SplashFrameValues&, const SplashFrameValues&) = default;
};
SplashFrameValues splashFrameValues(double t);

// The wordmark's box for a given width: its height is width / 3.7333333333333334.
inline constexpr double kWordmarkAspect = 3.7333333333333334;

// The start screen's background.
inline constexpr QColor kStartScreenBackground{0x35, 0x3A, 0x50};
// The gap between the logo square and the wordmark, px.
inline constexpr double kStartLogoGap = 24;

// The logo column of the start screen, centred in the window: the logo
// square of side 0.42 times the window's shorter side (clamped to 140..280
// px), a 24 px gap and the wordmark box 0.95 times the side wide.
struct StartLogoColumn {
  double side = 0;
  QRectF logo;
  QRectF wordmark;
};
StartLogoColumn startLogoColumn(QSizeF window);

}  // namespace orvane::root
