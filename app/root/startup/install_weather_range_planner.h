#pragma once

namespace orvane::root {

// Opens the weather range planner page from its tool card ("weather_range"),
// with the target left to the window (auto).
void installWeatherRangePlanner();

}  // namespace orvane::root
