#pragma once

#include <vector>

#include "base/date_time.h"
#include "common/sky/core/aurora_grid_point.h"

namespace orvane::common::inline sky {

// A patch of aurora an observer on the ground sees above the horizon: one
// cell of an OVATION grid.
struct AuroraSkyPatch {
  double bearing = 0;       // initial great-circle bearing to the cell, degrees 0..360
  double angularWidth = 0;  // apparent width of the cell, degrees
  double distance = 0;      // great-circle distance to the cell, metres
  double intensity = 0;     // the cell's probability / 100, 0..1

  friend bool operator==(const AuroraSkyPatch&, const AuroraSkyPatch&) = default;
};

struct AuroraSkyPatches {
  std::vector<AuroraSkyPatch> patches;  // in the grid's order
  base::DateTime computedAt{};           // local time of the computation
};

// The patches of the grid cells ([longitude, latitude, probability]; a
// longitude above 180 is taken 360 lower) seen from the observer (degrees):
// cells of 5 % or more, within 20.6° of the observer's latitude, from 1 m to
// 2292 km away, whose aurora 400 km up stands on or above the horizon.
AuroraSkyPatches computeAuroraSkyPatches(const std::vector<AuroraGridPoint>& cells, double latitude, double longitude,
                                         const base::DateTime& computedAt = base::DateTime::now());

// The elevation (degrees) of aurora 400 km up over a point `distance` metres
// away: its height less the drop of the curved ground, seen over the ground.
double auroraPatchElevation(double distance);

}  // namespace orvane::common::sky
