#pragma once

namespace orvane::root {

// Gives the place providers that need a key the user's provider credentials,
// and the control rail's current-location button its action.
void installGeocoderPorts();

}  // namespace orvane::root
