#pragma once

namespace orvane::root {

// The comet list card of the front page (aiming the camera through the map
// pins), the Astro tab's comet of the moment, and the selected comet as the
// home map's comet marker and the date-time panel's followed object, until
// the ephemeris page switches to another section. The ports it completes keep
// what other features installed in them.
void installPlanningComets();

}  // namespace orvane::root
