#pragma once

namespace orvane::root {

// Gives the viewfinder's sky the real Sun image of its Sun channel at the
// planning time, from the Sun imagery's viewfinder image tables.
void installViewfinderSunImagePorts();

}  // namespace orvane::root
