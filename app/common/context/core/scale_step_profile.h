#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane::common::inline context {

// The continuous resting range of a profile: every step from `start` to
// `end` (only 0..2 occurs).
struct ScaleStepRange {
  int start = 0;
  double end = 2.0;
  bool operator==(const ScaleStepRange&) const = default;
};

// Where the date-time panel's scale step (0 fully open .. 4 collapsed) may
// rest, with the step a page opens at.
struct ScaleStepProfile {
  std::vector<double> stops{0, 1, 2, 3, 4};
  std::optional<ScaleStepRange> continuousRange{};
  double defaultStep = 2;
  bool forceDefault = false;
  std::optional<std::string> preferenceKey{};
  bool operator==(const ScaleStepProfile&) const = default;
};

// Drag velocities beyond this (px/s) snap toward the direction of the drag.
inline constexpr double kScaleSnapVelocity = 600;

// The stops, plus 0 and 2 with a continuous range, ascending, without values
// within 1e-6 above the one kept before.
std::vector<double> profileStops(const ScaleStepProfile& profile);
// Whether the panel may rest at `step`: inside the continuous range, or
// within 1e-6 of a stop.
bool isOnValueStop(const ScaleStepProfile& profile, double step);
// Where a drag that ended at `step` with `velocity` (px/s) settles: inside
// the continuous range where it is (clamped to 0..2); a fast drag to the
// next stop in its direction; else the closest stop, the smaller on a tie.
double nearestStop(const ScaleStepProfile& profile, double step, double velocity = 0);
// The largest stop below `step`, or none.
std::optional<double> stopBelow(const ScaleStepProfile& profile, double step);
double lastStop(const ScaleStepProfile& profile);
// The next stop down (`direction` < 1; the smallest when there is none) or
// up (the largest when there is none) from `step`.
double adjacentStop(const ScaleStepProfile& profile, int direction, double step);
// The step a page opens the panel at: with a stored step the smaller of it
// and the default; else a forced default; else the smaller of `current` and
// the default, so that a page never opens the panel less far than its
// default. Off the profile's stops it moves to the nearest one.
double openingStep(const ScaleStepProfile& profile, std::optional<double> stored, double current);

}  // namespace orvane::common::context
