#pragma once

namespace orvane::planning {

// A stretch of the charted night in which a target is usable, as fractions of
// the span from the night's start to its end.
struct UsableInterval {
  double startFraction = 0;
  double endFraction = 0;

  bool operator==(const UsableInterval&) const = default;
};

}  // namespace orvane::planning
