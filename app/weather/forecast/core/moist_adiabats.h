#pragma once

#include <vector>

#include "map/painters/core/sounding_chart_geometry.h"

namespace orvane::weather {

// The pseudo-adiabat through `t1000` °C at 1000 hPa: carried down to
// 1050 hPa first, then every 10 hPa up to 30 hPa (103 points), ending early
// where the temperature stops being finite.
std::vector<map::SoundingPoint> buildMoistAdiabat(double t1000);

// The seven moist adiabats of the Skew-T diagram: −20, −10 … 40 °C at 1000 hPa.
std::vector<std::vector<map::SoundingPoint>> soundingMoistAdiabats();

}  // namespace orvane::weather
