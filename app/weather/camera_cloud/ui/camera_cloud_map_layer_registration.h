#pragma once

namespace orvane::weather {

// The camera clouds' map layer registers at load: their stored switch and
// their legend group (the level chips, the model choice and the forecast's
// state). This fills the legend's port to the camera-cloud state the rows
// read. The layers sheet's row is still the map's, beside the aurora's.
// Part of registerWeatherModule().
void fillCameraCloudLegendPort();

}  // namespace orvane::weather
