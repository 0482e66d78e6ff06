#pragma once

namespace orvane::weather {

// The camera clouds' map layer registers at load as a layer of the run
// (started after the first frame, it starts the process's rings): their
// stored switch, the layers sheet's row they share with the aurora, and their
// legend group (the level chips, the model choice and the forecast's state).
// This fills the legend's port to the camera-cloud state the rows read.
// Part of registerWeatherModule().
void fillCameraCloudLegendPort();

}  // namespace orvane::weather
