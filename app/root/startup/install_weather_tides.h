#pragma once

namespace orvane::root {

// Where plans reach the pinned tide station: opened plans pin their station
// (or the one nearest their tide site), and the plan writer reads the pinned
// one. The weather module restores the choice itself.
void installWeatherTidesPorts();

}  // namespace orvane::root
