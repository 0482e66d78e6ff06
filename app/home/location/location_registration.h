#pragma once

namespace orvane::home {

// Gives the location service what the home map knows: whether a camera or
// scene pin is placed, and the naming of the device position by reverse
// geocoding; gives the control rail's current-location button its action.
// The default-city tables are not part of this build, so there is no
// default city to fall back to.
void registerLocationServices();

}  // namespace orvane::home
