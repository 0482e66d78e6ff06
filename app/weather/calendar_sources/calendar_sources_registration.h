#pragma once

namespace orvane::weather {

// Gives the sky calendar the weather area's per-day modes: the Moon and the
// night's darkness, and, where the platform offers them, the geomagnetic
// record and the daily weather. Part of registerWeatherModule().
void registerCalendarSources();

}  // namespace orvane::weather
