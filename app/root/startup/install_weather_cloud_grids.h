#pragma once

namespace orvane::root {

// The forecast sources' cloud grids for the viewfinder's sky and the home
// map's camera-cloud layers: the GFS run choice, filter URL and GRIB2
// decoder, the forecast service's point grid and its camera-cloud cells.
void installWeatherCloudGrids();

}  // namespace orvane::root
