#pragma once

namespace orvane::root {

// Gives the place providers that need a key the user's provider credentials.
void installGeocoderPorts();

}  // namespace orvane::root
