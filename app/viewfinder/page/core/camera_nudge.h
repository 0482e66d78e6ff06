#pragma once

#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::viewfinder {

// Moving the viewfinder's camera by a few metres from the control panel.

// `point` moved `northMetres` north and `eastMetres` east on a sphere of
// 111,320 m per degree: the latitude kept within -85..85, the east step
// divided by |cos(latitude)| held at 0.05 or more. None when both changes
// stay below 1e-9 degrees.
std::optional<common::GeoPoint> cameraPointMovedBy(const common::GeoPoint& point, double northMetres,
                                                   double eastMetres);

}  // namespace orvane::viewfinder
