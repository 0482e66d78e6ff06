#pragma once

#include <memory>
#include <vector>

#include "base/zoned_date_time.h"

namespace orvane::planning {

// One point of the galactic grid: galactic longitude and latitude and where
// it stands in the sky of a place (degrees; geometric altitude, azimuth from
// north through east).
struct GalacticGridPoint {
  double l = 0;
  double b = 0;
  double altitude = 0;
  double azimuth = 0;
};

// Rows of the grid, from b = 90 down by the latitude step while b ≥ −90;
// each row from l = −180 up by the longitude step while l ≤ 180.
using GalacticGrid = std::vector<std::vector<GalacticGridPoint>>;

// The galactic grid for an instant and place (degrees, east positive), with
// steps in degrees: with steps of 4, 46 rows of 91 points. Computed once per
// instant (to the millisecond), place and steps and then served from an
// app-wide cache, so that repaints of one instant do no astronomy. Any thread.
std::shared_ptr<const GalacticGrid> galacticAltAzGrid(const base::ZonedDateTime& time, double latitudeStep,
                                                      double longitudeStep, double latitude, double longitude);

}  // namespace orvane::planning
