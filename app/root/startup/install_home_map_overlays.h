#pragma once

namespace orvane::root {

// The home page's map services (the offline imagery switch, the network's
// return, the satellite map choice), the live-rockets switch of the layers
// sheet and the launches' time step, and the start after the first frame of
// the rocket transit layer and, by key, of the registered layers of the run.
void installHomeMapOverlayPorts();

}  // namespace orvane::root
