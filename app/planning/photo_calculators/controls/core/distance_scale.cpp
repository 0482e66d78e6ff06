/*
 * Converts between distances in metres and pixels on a logarithmic slider scale, and decides what
 * a drag on that scale means. A bounds function first derives lo and hi from the current limits;
 * the same bounds must then serve both directions, or a handle would not sit under the pointer
 * that set it. Nothing is stored between calls.
 */
#include "planning/photo_calculators/controls/core/distance_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::planning {

namespace {
constexpr double kLeft = 26.0;
constexpr double kInset = 38.0;  // kLeft plus the 12 px on the right
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}  // namespace

double logFraction(double lo, double hi, double v) {
  if (!std::isfinite(v)) return 1.0;
  // Clamping first keeps zero and negative distances away from the logarithm. With bounds 1 and
  // 100, a value of 10 lands at 0.5.
  const double c = std::clamp(v, lo, hi);
  return std::clamp((std::log(c) - std::log(lo)) / (std::log(hi) - std::log(lo)), 0.0, 1.0);
}

DistanceBounds focusSliderBounds(double near, double far, double hyperfocal) {
  const double n = std::isfinite(near) && near > 0 ? near : 0.1;
  const double h = std::isfinite(hyperfocal) && hyperfocal > 0 ? hyperfocal : 30.0;
  const double lo = std::clamp(0.55 * n, 0.05, 1e9);
  double e = std::isfinite(far) ? 1.6 * far : 2.5 * h;
  e = std::min(e, 2.5 * h);
  // Applied after the cap so that the minimum span wins. Near 2, far 10 and hyperfocal 8 give lo
  // 1.1 and hi 16, inside the limits of 4.4 and 20.
  e = std::max(e, 4 * lo);
  return {lo, std::clamp(e, 0.2, 200000.0)};
}

DistanceBounds nearFarSliderBounds(double near, double far) {
  const double n = std::isfinite(near) && near > 0 ? near : 0.1;
  const double f = std::isfinite(far) ? far : 8 * n;
  const double lo = std::clamp(0.6 * n, 0.05, 1e9);
  return {lo, std::clamp(std::max(1.3 * f, 4 * lo), 0.2, 200000.0)};
}

double sliderXOf(const DistanceBounds& bounds, double width, double v) {
  return kLeft + (width - kInset) * logFraction(bounds.lo, bounds.hi, v);
}

std::optional<double> sliderDistanceAt(const DistanceBounds& bounds, double width, double x) {
  const double track = width - kInset;
  // Written as a negation so that a NaN width is turned away too.
  if (!(track > 0)) return std::nullopt;
  const double f = std::clamp((x - kLeft) / track, 0.0, 1.0);
  if (f >= 0.98) return kInfinity;
  const double v = std::exp(std::log(bounds.lo) + f * (std::log(bounds.hi) - std::log(bounds.lo)));
  // Going through log and exp can round a hair past either end.
  return std::clamp(v, bounds.lo, bounds.hi);
}

bool grabsNearHandle(const DistanceBounds& bounds, double width, double x, double near, double far) {
  const double xn = sliderXOf(bounds, width, near);
  const double xf = std::isfinite(far) ? sliderXOf(bounds, width, far) : width - 12.0;
  return std::abs(x - xn) <= std::abs(x - xf);
}

NearFarChange moveNearFarHandle(bool nearGrabbed, double v, double near, double far) {
  if (nearGrabbed) {
    // With an open far limit the near one is not held: the end of the scale gives infinity.
    const double cap = std::isfinite(far) ? 0.9 * far : v;
    // The inner max keeps the clamp's limits in order, which std::clamp requires: a far limit of
    // 0.05 gives a cap of 0.045, below the minimum.
    return {true, std::clamp(v, 0.05, std::max(0.05, cap))};
  }
  if (!std::isfinite(v)) return {false, kInfinity};
  return {false, std::max(v, 1.05 * near)};
}

}  // namespace orvane::planning
