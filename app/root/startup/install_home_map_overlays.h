#pragma once

namespace orvane::root {

// The rocket launches' time step and the start after the first frame of the
// rocket transit layer; the other layers of the run are started by the home
// module.
void installHomeMapOverlayPorts();

}  // namespace orvane::root
