#pragma once

#include "platform/ui/cubic_curve.h"

namespace orvane::root {

// The eased progress of one piece of the splash over the part [a, b] of the
// splash animation t (0 to 1): curve(clamp((t - a) / (b - a), 0, 1)).
double splashInterval(double t, double a, double b, const platform::ui::CubicCurve& curve);

// How the splash's pieces stand at animation value t.
struct SplashFrameValues {
  double globeScale = 0;
  double globeOpacity = 0;
  // How much of the ring is revealed, 0 to 1.
  double ringProgress = 0;
  double wordmarkOpacity = 0;
};
SplashFrameValues splashFrameValues(double t);

// The wordmark's box for a given width: its height is width / 3.7333333333333334.
inline constexpr double kWordmarkAspect = 3.7333333333333334;

}  // namespace orvane::root
