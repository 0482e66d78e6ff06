#pragma once

namespace orvane::root {

// Gives the location service what the home map knows: whether a camera or
// scene pin is placed, and the naming of the device position by reverse
// geocoding. The default-city tables are not part of this build, so there is
// no default city to fall back to.
void installDevicePlacePorts();

}  // namespace orvane::root
