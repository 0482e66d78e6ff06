/*
 * Solves aperture, shutter and ISO for a target EV by changing one parameter at a time in a
 * priority order until the remaining error is small. Each parameter goes as far as its limit
 * allows and leaves the rest to the next. The work is done in continuous values, except for a
 * whole-number ISO, and is snapped to camera steps only at the end. A negative residual means too
 * little light, a positive one too much; other code here relies on that sign.
 */
#include "planning/eclipse_planner/core/exposure_solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/numeric_helpers.h"
#include "planning/exposure/core/exposure_ladders.h"
#include "planning/exposure/core/exposure_value.h"

namespace orvane::planning {
namespace {

// Errors below this end the search and are reported as 0; the same margin decides whether the
// usable ISO is enough.
constexpr double kReachedEv = 0.1;

// The integer part of a solved ISO, kept inside int: the steps can ask for
// any positive value.
int truncatedIso(double iso) {
  // The negated test also catches NaN, and the cap below matters because casting a value outside
  // int's range is undefined.
  if (!(iso > 0)) return 0;
  return static_cast<int>(std::min(std::trunc(iso), static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

AdjustmentOrder adjustmentOrder(int priority) {
  if (const auto order = rampingOrder(priority)) return *order;
  return *rampingOrder(0);
}

ExposureConstraints withHighestIso(const ExposureConstraints& constraints, int iso) {
  ExposureConstraints copy = constraints;
  copy.highestIso = iso;
  return copy;
}

ExposureTriple solveExposure(const ExposureConstraints& constraints, const AdjustmentOrder& order, double targetEv) {
  int iso = constraints.baseIso;
  double n = constraints.baseAperture;
  double t = constraints.shortestShutter;
  double r = targetEv - exposureEv100(n, t, iso);
  for (const ExposureParameter parameter : order) {
    if (std::abs(r) < kReachedEv) break;
    // The EV the aperture and shutter must give at this ISO. For a target of 10 at ISO 400 it is
    // 12, so f/8 needs 64 / 4096 = 1/64 s.
    const double k = std::log2(iso / 100.0) + targetEv;
    switch (parameter) {
      case ExposureParameter::shutter:
        t = n * n / std::exp2(k);
        // Only the limit in the direction of travel is applied: with too much light the shutter
        // gets shorter, with too little longer.
        t = r > 0 ? std::max(t, constraints.shortestShutter) : std::min(t, constraints.longestShutter);
        break;
      case ExposureParameter::aperture:
        n = std::sqrt(std::exp2(k) * t);
        n = r >= 0 ? std::min(n, constraints.narrowestAperture) : std::max(n, constraints.widestAperture);
        break;
      case ExposureParameter::iso:
        // ISO moves by the missing stops: an error of -2 takes 100 to 400.
        iso = truncatedIso(100 * std::exp2(std::log2(iso / 100.0) - r));
        iso = r >= 0 ? std::max(iso, constraints.lowestIso) : std::min(iso, constraints.highestIso);
        break;
    }
    // Must be taken again after the limits, so the next parameter makes up only what is left.
    r = targetEv - exposureEv100(n, t, iso);
  }
  if (std::abs(r) < kReachedEv) r = 0;
  // The residual belongs to the values before snapping, so the small error that snapping adds is
  // not in it.
  return {snapSolvedIso(iso), snapSolvedAperture(n), nearestShutterSpeed(t), r};
}

ExposureTriple solveExposureWithUsableIso(const ExposureConstraints& constraints, const AdjustmentOrder& order,
                                          double targetEv) {
  if (constraints.usableIso < constraints.highestIso) {
    const ExposureTriple capped = solveExposure(withHighestIso(constraints, constraints.usableIso), order, targetEv);
    // Too much light also passes, as a higher ISO could not cure it. Only a real shortfall leads
    // to a second solve up to the highest ISO.
    if (capped.residualEv >= -kReachedEv) return capped;
  }
  return solveExposure(constraints, order, targetEv);
}

ExposureTriple solveExposure(int iso, double ev, double aperture, const ExposureSolveBounds& bounds) {
  ExposureConstraints c;
  c.highestIso = std::max(bounds.maxIso.value_or(6400), iso);
  // The line above must come first: it makes the highest ISO at least the base, and a clamp needs
  // its lower bound not above its upper. A ceiling of 400 with base 800 gives 800.
  c.usableIso = std::clamp(bounds.isoCeiling.value_or(c.highestIso), iso, c.highestIso);
  c.lowestIso = std::min(bounds.minIso.value_or(iso), iso);
  c.baseIso = iso;
  c.widestAperture = std::min(bounds.minFNumber, aperture);
  c.narrowestAperture = std::max(bounds.maxFNumber, aperture);
  c.baseAperture = aperture;
  c.shortestShutter = bounds.minShutter;
  c.longestShutter = std::max(bounds.maxShutter, bounds.minShutter);
  c.priority = bounds.priorityMode;
  return solveExposureWithUsableIso(c, adjustmentOrder(c.priority), ev);
}

int snapSolvedIso(std::int64_t iso) {
  // Values beyond the ladder's ends stay as solved instead of being pulled to its first or last
  // step.
  if (iso < kStandardIsoLadder.front() || iso > kStandardIsoLadder.back()) return static_cast<int>(iso);
  return static_cast<int>(nearestStandardIso(iso));
}

double snapSolvedAperture(double fNumber) {
  constexpr int kLastStop = 100;
  int j = 0;
  while (j <= kLastStop && !(std::exp2(j / 6.0) >= fNumber)) ++j;
  // The loop stops at the first third-stop not below the value, and this steps back if the one
  // before is nearer. For f/5 the candidates are 4.49 and 5.04, so 5.04 goes on to the ladder.
  if (j > 0 && fNumber - std::exp2((j - 1) / 6.0) < std::exp2(j / 6.0) - fNumber) --j;
  return base::snapToNearest(kFNumberLadder, std::exp2(j / 6.0));
}

double exposureShortfallWithinLimits(const HeldShutterLimits& limits, const ExposureTriple& triple) {
  if (!limits.held) return triple.residualEv;
  const double s = std::clamp(triple.shutterSeconds, limits.shortestShutter, limits.longestShutter);
  // The ISO needed once the shutter is held: f/8 at 0.01 s for EV 10 needs 625, so a cap of 400
  // leaves a shortfall of about -0.64 EV.
  const double needed = 100 * triple.fNumber * triple.fNumber / (s * std::exp2(limits.targetEv));
  return needed > limits.isoCap ? -std::log2(needed / limits.isoCap) : 0;
}

std::string formatEvDifferenceThirds(const ExposureTriple& planned, std::int64_t iso, double fNumber,
                                     double shutterSeconds) {
  const auto ev100 = [](double n, double t, double isoValue) { return std::log2(n * n / t) - std::log2(isoValue / 100); };
  // Planned minus given, so twice the planned shutter time reads as +1.0 EV.
  const double d = std::round(3 * (ev100(planned.fNumber, planned.shutterSeconds, planned.iso) -
                                   ev100(fNumber, shutterSeconds, static_cast<double>(iso)))) /
                   3;
  std::string text = d >= 0 ? "+" : "\u2212";
  const double magnitude = std::abs(d);
  // Rounding recovers the whole number of thirds: 5 thirds split into 1 and 2, shown as one and
  // two thirds, while a whole part of 0 is left out before a fraction.
  const long thirds = std::lround(magnitude * 3);
  const long whole = thirds / 3;
  const long rest = thirds % 3;
  if (rest == 0) {
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(whole));
    text += number;
  } else {
    if (whole > 0) text += std::to_string(whole);
    text += rest == 1 ? "\u2153" : "\u2154";
  }
  return text + " EV";
}

}  // namespace orvane::planning
