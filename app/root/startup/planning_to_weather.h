#pragma once

namespace orvane::root {

// Planning's localised sky names where the weather area's small-body views
// ask for them. Both are feature areas that may not include each other;
// this edge is the root's.
void connectPlanningToWeather();

}  // namespace orvane::root
