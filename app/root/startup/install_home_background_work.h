#pragma once

namespace orvane::root {

// Gives the home plan strip the background work centre and its strip: the
// running activities of the strip's owners replace the plan pill while they run.
void installHomeBackgroundWorkPorts();

}  // namespace orvane::root
