#pragma once

namespace orvane::weather {

// Registers the weather area with the application: the front page's weather,
// sky and space-weather card pages, the sky calendar's weather modes, and the
// ports of lower levels and of this area that the area's own services fill. Start-up calls it once; the
// edges to areas it may not include are the composition root's.
void registerWeatherModule();

}  // namespace orvane::weather
