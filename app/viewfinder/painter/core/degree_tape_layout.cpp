/*
 * Computes a degree tape's visible marks as plain data, and the value that a drag leads to. Both
 * use the same linear scale of pixels per degree.
 */
#include "viewfinder/painter/core/degree_tape_layout.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {

namespace {

constexpr double kValueStep = 5;
constexpr double kStepTolerance = 0.001;

bool onStep(double value, double step) { return std::fabs(std::fmod(value, step)) < kStepTolerance; }

}  // namespace

std::vector<DegreeTapeMark> degreeTapeMarks(const DegreeTapeScale& scale, double width) {
  std::vector<DegreeTapeMark> marks;
  // Written as a negation so that a NaN bound also gives no marks.
  if (!(scale.last >= scale.first)) return marks;
  const double half = width / 2;
  // Counted in whole steps so that rounding never drops the last value.
  const long steps = std::lround(std::floor((scale.last - scale.first) / kValueStep + 1e-9));
  for (long i = 0; i <= steps; ++i) {
    const double value = scale.first + static_cast<double>(i) * kValueStep;
    const double x = (value - scale.centre) * scale.pixelsPerDegree + half;
    if (x < -20 || x > width + 20) continue;
    // Full at the centre and 0.3 at either edge. On a 300 px canvas a mark 20 px outside would get
    // about 0.21 and is held at 0.22.
    const double fade = std::clamp(1 - std::fabs(x - half) / half * 0.7, 0.22, 1.0);
    DegreeTapeMark mark{.x = x, .major = onStep(value, scale.majorStep), .label = onStep(value, scale.labelStep)};
    // A label wins over a tick: with the default steps 30 is text, 20 a major tick and 25 a minor
    // one.
    if (mark.label) {
      mark.text = std::to_string(std::lround(value));
      mark.opacity = mark.major ? fade : 0.82 * fade;
    } else {
      mark.opacity = mark.major ? 0.78 * fade : 0.32 * fade;
      mark.tickLength = mark.major ? 20 : 9;
    }
    marks.push_back(std::move(mark));
  }
  return marks;
}

double degreeTapeDragValue(double startValue, double dragPixels, double pixelsPerDegree) {
  // From 40, dragging 100 px right at 10 px per degree gives 30.
  return startValue - dragPixels / pixelsPerDegree;
}

}  // namespace orvane::viewfinder
