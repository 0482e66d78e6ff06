#pragma once

namespace orvane::weather {

// The aurora and the light pollution / night lights register at load as
// layers of the run (started after the first frame): their stored switches,
// their rows in the layers sheet and their legend groups. This fills the
// legend's port to the aurora grid the aurora's rows read.
// Part of registerWeatherModule().
void fillAuroraLegendPort();

}  // namespace orvane::weather
