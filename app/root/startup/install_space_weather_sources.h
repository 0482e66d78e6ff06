#pragma once

namespace orvane::root {

// The astronomy calendar's aurora and weather modes: their day providers
// (the geomagnetic activity store, the Open-Meteo daily weather) registered
// with the calendar's provider registry. Not on OpenHarmony, which offers
// neither mode.
void installSpaceWeatherSources();

// The desktop menu's paste reader: a pasted place in any coordinate form
// (parseCoordinateText), a short plus code completed near the map's camera.
void installCoordinateTextReader();

}  // namespace orvane::root
