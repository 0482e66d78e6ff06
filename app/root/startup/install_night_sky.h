#pragma once

namespace orvane::root {

// Keeps the home map's night-sky overlays in step with their layer switches
// and the planning time: the aurora overlay with its time slot, the light
// pollution or night lights with their data year.
void installNightSkyPorts();

}  // namespace orvane::root
