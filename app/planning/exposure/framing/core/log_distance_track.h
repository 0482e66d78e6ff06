#pragma once

namespace orvane::planning {

// The span (metres) that the track of a logarithmic distance slider covers:
// a quarter to four times the value it was centred on, within the control's
// limits. One drag moves the value at most a factor of 4 either way.
struct LogDistanceWindow {
  double low = 0;
  double high = 0;
};

// The window around `value`: value / 4 .. value × 4, each clamped to
// min .. max; a high that is not above the low becomes low × 4.
LogDistanceWindow logWindowAround(double value, double min, double max);

// The track position 0..1 of `value` (clamped into the window); 0.5 for a
// window without width.
double logTrackPosition(const LogDistanceWindow& window, double value);

// The value at track position `position`.
double logTrackValue(const LogDistanceWindow& window, double position);

}  // namespace orvane::planning
