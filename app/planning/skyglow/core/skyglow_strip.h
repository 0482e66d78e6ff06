#pragma once

#include <optional>
#include <vector>

namespace orvane::planning {

// A point of the skyglow card's panorama strip, logical pixels from its
// top-left corner.
struct StripPoint {
  double x = 0;
  double y = 0;
  bool operator==(const StripPoint&) const = default;
};

// The strip's view of the sky: azimuth 0..360 across the width, altitude 0 at
// the bottom edge and 45 degrees at the top (higher points land above it).
// None below 0 or above 55 degrees altitude.
std::optional<StripPoint> skyglowStripPoint(double altitude, double azimuth, double width, double height);

// Whether the strip draws the horizon silhouette: some value of the dome's
// horizon rises above 0.3 degrees.
bool stripShowsHorizon(const std::vector<double>& horizon);

}  // namespace orvane::planning
