#pragma once

#include <span>

namespace orvane::viewfinder {

// Whether a row of the panorama plan mostly looks at land or at sky.
enum class PanoramaRowClass { land, sky };

// One shot of a plan row, in degrees.
struct PanoramaRowShot {
  double horizontalFov = 0;
  double verticalFov = 0;
  double yaw = 0;    // clockwise from north
  double pitch = 0;  // up from the horizon
};

// The horizon elevation (degrees) at `azimuth` (degrees) from a profile of
// equal azimuth steps starting at north; 0 for an empty profile.
double horizonElevationAt(std::span<const double> horizon, double azimuth);

// Samples every shot of the row on a 12 x 12 grid, weighted by the cosine
// of the elevation: land when more than half the weight lies below the
// horizon profile (an empty profile is the 0 degree line), else sky.
PanoramaRowClass classifyRow(std::span<const PanoramaRowShot> shots, std::span<const double> horizon);

}  // namespace orvane::viewfinder
