#pragma once

namespace orvane::root {

// Gives the home menu's card entries the openers of the cards this
// application has.
void installHomeMenuPorts();

}  // namespace orvane::root
