#pragma once

namespace orvane::root {

// The home map's sky dome marks the sky targets selected in the planning
// pages: the constellation, and the deep-sky object with the selected
// asteroid, each while it is up at the planning time and place.
void installPlanningSkyTargets();

}  // namespace orvane::root
