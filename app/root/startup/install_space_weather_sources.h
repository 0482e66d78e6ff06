#pragma once

namespace orvane::root {

// The astronomy calendar's aurora and weather modes: their day providers
// (the geomagnetic activity store, the Open-Meteo daily weather) registered
// with the calendar's provider registry. Not on OpenHarmony, which offers
// neither mode.
void installSpaceWeatherSources();

}  // namespace orvane::root
