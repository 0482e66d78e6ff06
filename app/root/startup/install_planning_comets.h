#pragma once

namespace orvane::root {

// The comet list card of the front page, aiming the camera through the map pins.
void installPlanningComets();

}  // namespace orvane::root
