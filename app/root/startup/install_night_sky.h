#pragma once

namespace orvane::root {

// Keeps the home map's aurora overlay in step with the planning time: the
// planning clock's tile-overlay refresh is the aurora refresh.
void installNightSkyPorts();

}  // namespace orvane::root
