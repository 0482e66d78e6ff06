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

// The alpha (0..0.5) of the warm band rising from the horizon for a skyglow
// level (0..1) and the place's horizon glow: level × glow × 0.5; none when
// level × glow is 0.04 or less.
std::optional<double> skyglowBandAlpha(double level, double horizonGlow);

// The strength of a glow cell whose relative glow is `glow` at the skyglow
// level: ((v − 0.07) / 0.93)^2.2 for v = glow × level above 0.07, else 0 (the
// cell is not drawn).
double skyglowCellStrength(double glow, double level);

// The box of glow cell (column j: azimuth 4j to 4j + 4; row k: altitude 1.5k
// to 1.5k + 1.5) on a strip of `width` × `height`, reaching half a pixel into
// its right and lower neighbours so that no seams show.
struct StripBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool operator==(const StripBox&) const = default;
};
StripBox skyglowCellBox(int column, int row, double width, double height);

}  // namespace orvane::planning
