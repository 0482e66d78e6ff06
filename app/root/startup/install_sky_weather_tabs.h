#pragma once

namespace orvane::root {

// The weather and sky-objects tabs of the ephemeris page, and the aircraft
// transit preview pane's services that this application has: the live
// aircraft feed it holds while it shows. The weather tab's hours come from
// the weather area (weather_to_planning.cpp).
void installSkyWeatherTabs();

}  // namespace orvane::root
