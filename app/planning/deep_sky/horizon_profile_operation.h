#pragma once

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace orvane::planning {

using HorizonProfileOperation = std::function<QCoro::Task<std::vector<double>>(double latitude, double longitude)>;

// The terrain horizon of a place (360 altitudes, one per degree of azimuth)
// with the terrain profile's first option off; all zeros while no terrain
// source is installed.
QCoro::Task<std::vector<double>> horizonProfileFor(double latitude, double longitude);

// The horizon lookup the year-visibility computation goes through, by default
// horizonProfileFor; tests put another in.
HorizonProfileOperation& horizonProfileOperation();

}  // namespace orvane::planning
