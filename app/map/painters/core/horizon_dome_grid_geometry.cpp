/*
 * Builds the lines and label positions of a sky grid by sending azimuths and altitudes through the
 * caller's projection, then scaling by the radius and adding the centre. Rings come first, then
 * ticks, then labels, and the results keep that data for a painter to draw.
 */
#include "map/painters/core/horizon_dome_grid_geometry.h"

#include <cmath>

namespace orvane::map {

// A bearing of 359.5 counts as north too. The sum is not wrapped: 350 gives 395.
double altitudeLabelAzimuth(double bearing, double tilt) {
  const bool untilted = tilt > -1 && tilt < 1;
  const bool northUp = std::abs(bearing) < 1 || std::abs(bearing - 360) < 1;
  return untilted && northUp ? 0 : bearing + 45;
}

// The first point is not repeated at the end, so the ring's line must be drawn closed.
std::vector<PlanePoint> skyDomeRing(PlanePoint centre, double radius, double altitude,
                                    const SkyProjection& projection) {
  std::vector<PlanePoint> ring;
  ring.reserve(120);
  for (int step = 0; step < 120; ++step) ring.push_back(centre + projection(step * 3.0, altitude) * radius);
  return ring;
}

HorizonDomeGrid horizonDomeGrid(PlanePoint centre, double radius, const SkyProjection& projection, double bearing,
                                double tilt) {
  HorizonDomeGrid grid;
  if (!(radius > 0)) return grid;
  const auto at = [&](double azimuth, double altitude, double factor) {
    return centre + projection(azimuth, altitude) * (radius * factor);
  };
  for (int h = 0; h <= 80; h += 10) {
    const double width = h == 0 ? 1.4 : 1.0;
    // Higher rings are more opaque: about 0.12 at 0° and 0.75 at 80°.
    const double opacity = 30.0 / 255 + (180.0 / 255) * h / 90;
    if (h >= 20) {
      grid.rings.push_back(GridLine{skyDomeRing(centre, radius, h, projection), true, width, opacity});
      continue;
    }
    for (int k = 0; k < 8; ++k) {
      GridLine arc{{}, false, width, opacity};
      // Arc k = 0 runs from 3° to 42° and the next starts at 48°, which leaves 45° free.
      for (int a = 45 * k + 3; a <= 45 * k + 42; a += 3) arc.points.push_back(at(a, h, 1));
      grid.rings.push_back(std::move(arc));
    }
  }
  for (int a = 0; a < 360; a += 15) {
    const bool cardinal = a % 90 == 0;
    const ScreenSegment tick{at(a, 0, 1), at(a, 0, cardinal ? 1.09 : 1.05)};
    (cardinal ? grid.cardinalTicks : grid.minorTicks).push_back(tick);
  }
  for (int k = 0; k < 8; ++k) grid.directionLabelCentres.push_back(at(45 * k, 0, 1.2));
  grid.altitudeLabelAzimuth = altitudeLabelAzimuth(bearing, tilt);
  for (int h = 20; h <= 80; h += 20) grid.altitudeLabelCentres.push_back(at(grid.altitudeLabelAzimuth, h, 1));
  return grid;
}

}  // namespace orvane::map
