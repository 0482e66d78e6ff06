#include "platform/ui/cubic_curve.h"

#include <cmath>

namespace orvane::platform::ui {
namespace {

// One coordinate of the Bezier at parameter s, with end points 0 and 1:
// 3(1-s)^2 s p1 + 3(1-s) s^2 p2 + s^3, written in Horner form.
double bezier(double p1, double p2, double s) {
  const double a = 1.0 + 3.0 * p1 - 3.0 * p2;
  const double b = 3.0 * p2 - 6.0 * p1;
  const double c = 3.0 * p1;
  return ((a * s + b) * s + c) * s;
}

double bezierSlope(double p1, double p2, double s) {
  const double a = 1.0 + 3.0 * p1 - 3.0 * p2;
  const double b = 3.0 * p2 - 6.0 * p1;
  const double c = 3.0 * p1;
  return (3.0 * a * s + 2.0 * b) * s + c;
}

constexpr double kTolerance = 1e-12;

}  // namespace

double CubicCurve::transform(double t) const {
  if (!(t > 0.0)) return 0.0;
  if (t >= 1.0) return 1.0;
  // Newton's method converges in a few steps where the slope is healthy; near
  // a flat stretch of x(s) (x1 or x2 at 0 or 1) it can stall, and bisection,
  // which always converges because x(s) is monotonic, finishes the job.
  double s = t;
  for (int i = 0; i < 8; ++i) {
    const double error = bezier(x1_, x2_, s) - t;
    if (std::abs(error) < kTolerance) return bezier(y1_, y2_, s);
    const double slope = bezierSlope(x1_, x2_, s);
    if (std::abs(slope) < 1e-6) break;
    s -= error / slope;
    if (s < 0.0 || s > 1.0) break;
  }
  double low = 0.0;
  double high = 1.0;
  s = t;
  while (high - low > kTolerance) {
    s = 0.5 * (low + high);
    if (bezier(x1_, x2_, s) < t) {
      low = s;
    } else {
      high = s;
    }
  }
  return bezier(y1_, y2_, 0.5 * (low + high));
}

}  // namespace orvane::platform::ui
