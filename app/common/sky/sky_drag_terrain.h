#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

#include "common/terrain/core/elevation_grid.h"
#include "common/geo/geo_point.h"
#include "common/geo/geo_box.h"
#include "common/sky/core/sky_drag_solver.h"

namespace orvane::common::inline sky {

// The camera spot from which `target` is seen at `azimuthDegrees` and
// `elevationDegrees` over real terrain: loads the grid of the box spanning the
// target and the point 60 km behind it (widened by 0.02 degrees) and runs
// solveSkyDragSpot off the UI loop. A missing loader or a failed load answers
// noTerrain (the failure is logged), never an error.
QCoro::Task<SkyDragSpotResult> skyDragSpotOverTerrain(GeoPoint target, double eyeHeight, double targetGroundElevation,
                                                      double objectHeight, double azimuthDegrees,
                                                      double elevationDegrees);

}  // namespace orvane::common::sky
