#include "common/context/core/scale_step_profile.h"

#include <algorithm>
#include <cmath>

namespace orvane::common::inline context {
namespace {

constexpr double kEpsilon = 1e-6;

bool inContinuousRange(const ScaleStepProfile& profile, double step) {
  return profile.continuousRange && step >= -kEpsilon && step <= 2.000001;
}

}  // namespace

std::vector<double> profileStops(const ScaleStepProfile& profile) {
  std::vector<double> all = profile.stops;
  if (profile.continuousRange) {
    all.push_back(0);
    all.push_back(2);
  }
  std::sort(all.begin(), all.end());
  std::vector<double> kept;
  for (const double stop : all) {
    if (kept.empty() || stop > kept.back() + kEpsilon) kept.push_back(stop);
  }
  return kept;
}

bool isOnValueStop(const ScaleStepProfile& profile, double step) {
  if (inContinuousRange(profile, step)) return true;
  const std::vector<double> stops = profileStops(profile);
  return std::any_of(stops.begin(), stops.end(), [&](double stop) { return std::abs(stop - step) <= kEpsilon; });
}

double nearestStop(const ScaleStepProfile& profile, double step, double velocity) {
  if (inContinuousRange(profile, step)) return std::clamp(step, 0.0, 2.0);
  const std::vector<double> stops = profileStops(profile);
  if (stops.empty()) return std::clamp(step, 0.0, 4.0);
  if (velocity > kScaleSnapVelocity) {
    const auto at = std::find_if(stops.begin(), stops.end(), [&](double stop) { return stop >= step - kEpsilon; });
    return at == stops.end() ? stops.back() : *at;
  }
  if (velocity < -kScaleSnapVelocity) {
    const auto at =
        std::find_if(stops.rbegin(), stops.rend(), [&](double stop) { return stop <= step + kEpsilon; });
    return at == stops.rend() ? stops.front() : *at;
  }
  double best = stops.front();
  for (const double stop : stops) {
    if (std::abs(stop - step) < std::abs(best - step) - kEpsilon) best = stop;
  }
  return best;
}

std::optional<double> stopBelow(const ScaleStepProfile& profile, double step) {
  std::optional<double> below;
  for (const double stop : profileStops(profile)) {
    if (stop < step - kEpsilon) below = stop;
  }
  return below;
}

double lastStop(const ScaleStepProfile& profile) {
  const std::vector<double> stops = profileStops(profile);
  return stops.empty() ? 4.0 : stops.back();
}

double adjacentStop(const ScaleStepProfile& profile, int direction, double step) {
  const std::vector<double> stops = profileStops(profile);
  if (stops.empty()) return step;
  if (direction < 1) return stopBelow(profile, step).value_or(stops.front());
  const auto above = std::find_if(stops.begin(), stops.end(), [&](double stop) { return stop > step + kEpsilon; });
  return above == stops.end() ? stops.back() : *above;
}

double openingStep(const ScaleStepProfile& profile, std::optional<double> stored, double current) {
  double step = 0;
  if (stored) {
    step = std::min(*stored, profile.defaultStep);
  } else if (profile.forceDefault) {
    step = profile.defaultStep;
  } else {
    step = std::min(current, profile.defaultStep);
  }
  return isOnValueStop(profile, step) ? step : nearestStop(profile, step);
}

}  // namespace orvane::common::context
