/*
 * Holds the geometry and intensity rules of the panorama strip, without drawing anything.
 * Positions scale with the given width and height, and y grows downwards, so altitude is flipped.
 * An empty optional or a zero strength means there is nothing to draw.
 */
#include "planning/skyglow/core/skyglow_strip.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

namespace {

constexpr double kTopAltitude = 45;
// The Milky Way band may run a little above the top edge; beyond this it is left out.
constexpr double kHighestDrawn = 55;
constexpr double kFlatHorizon = 0.3;
constexpr double kFaintestBand = 0.04;
constexpr double kFaintestCell = 0.07;
constexpr int kColumns = 90;
constexpr int kRows = 30;

}  // namespace

std::optional<StripPoint> skyglowStripPoint(double altitude, double azimuth, double width, double height) {
  // Altitudes between 45 and 55 give a negative y, so a line can run out over the top edge.
  if (!(altitude >= 0 && altitude <= kHighestDrawn)) return std::nullopt;
  return StripPoint{azimuth / 360 * width, height * (1 - altitude / kTopAltitude)};
}

bool stripShowsHorizon(const std::vector<double>& horizon) {
  return std::any_of(horizon.begin(), horizon.end(), [](double value) { return value > kFlatHorizon; });
}

std::optional<double> skyglowBandAlpha(double level, double horizonGlow) {
  const double strength = level * horizonGlow;
  if (!(strength > kFaintestBand)) return std::nullopt;
  return std::clamp(strength * 0.5, 0.0, 0.5);
}

double skyglowCellStrength(double glow, double level) {
  const double v = glow * level;
  if (!(v > kFaintestCell)) return 0;
  // The power holds faint cells back: v = 0.5 gives about 0.18, while v = 1 gives 1.
  return std::pow((v - kFaintestCell) / (1 - kFaintestCell), 2.2);
}

// Row 0 lies at the bottom: on a strip 60 high it spans 58 to 60.5.
StripBox skyglowCellBox(int column, int row, double width, double height) {
  return {column * width / kColumns, height - (row + 1) * height / kRows, (column + 1) * width / kColumns + 0.5,
          height - row * height / kRows + 0.5};
}

}  // namespace orvane::planning
