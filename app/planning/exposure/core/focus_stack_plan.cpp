#include "planning/exposure/core/focus_stack_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The axis runs from x = 26 to x = width - 12.
constexpr double kAxisLeft = 26;
constexpr double kAxisInset = 38;

}  // namespace

std::vector<StackFrame> planFocusStack(double fNumber, double cocMm, double farLimitMm, double focalMm, double nearMm) {
  std::vector<StackFrame> frames;
  // A NaN fails these tests too, so it gives the empty plan.
  if (!(nearMm > 0) || !(focalMm > 0) || !(fNumber > 0)) return frames;
  const double f = focalMm;
  // Hyperfocal distance and the thin-lens limits of depth of field.
  const double h = f * f / (fNumber * cocMm) + f;
  double g = nearMm;
  for (int index = 1;; ++index) {
    const double s = h - g - f > 0 ? g * (h - 2 * f) / (h - g - f) : h;
    const double nearLimit = s * (h - f) / (h + s - 2 * f);
    const double farLimit = h - s > 0 ? s * (h - f) / (h - s) : kInfinity;
    if (!(farLimit > nearLimit)) break;
    frames.push_back({.index = index, .focusDistance = s, .nearLimit = nearLimit, .farLimit = farLimit});
    if (std::isinf(farLimit) || farLimit >= farLimitMm || index >= kMaxStackFrames) break;
    g = farLimit;
  }
  return frames;
}

StackDiagramRange stackDiagramRange(double nearMetres, double farMetres) {
  const double lo = nearMetres > 0 ? std::clamp(0.6 * nearMetres, 0.05, 1e9) : 0.1;
  const double farEnd = std::isinf(farMetres) ? 8 * nearMetres : 1.3 * farMetres;
  const double hi = std::clamp(std::max(farEnd, 4 * lo), 0.2, 200000.0);
  return {lo, hi};
}

double diagramDistanceAt(double x, double width, StackDiagramRange range, double currentNear) {
  const double span = width - kAxisInset;
  if (!(span > 0)) return currentNear;
  const double t = std::clamp((x - kAxisLeft) / span, 0.0, 1.0);
  if (t >= 0.98) return kInfinity;
  const double lnLo = std::log(range.lo);
  const double distance = std::exp(lnLo + t * (std::log(range.hi) - lnLo));
  return std::clamp(distance, std::min(range.lo, range.hi), std::max(range.lo, range.hi));
}

double nearHandleDistance(double distance, double farMetres) {
  if (std::isinf(farMetres)) return std::max(distance, 0.05);
  return std::clamp(distance, 0.05, std::max(0.05, 0.9 * farMetres));
}

double farHandleDistance(double distance, double nearMetres) {
  if (std::isinf(distance)) return kInfinity;
  return std::max(distance, 1.05 * nearMetres);
}

}  // namespace orvane::planning
