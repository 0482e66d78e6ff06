#pragma once

namespace orvane::root {

// The astronomy calendar's moon and night modes: their day providers (the
// moon and night day data of the cards, computed in background workers)
// registered with the calendar's provider registry.
void installWeatherSkyDaySources();

}  // namespace orvane::root
