#pragma once

namespace orvane::root {

// Fills what the pins give to the features below them: the pin markers of
// the home-map camera restore, the pin and height steps of opening a plan,
// and the long press of the home map, which places the scene pin.
void installPinPorts();

}  // namespace orvane::root
