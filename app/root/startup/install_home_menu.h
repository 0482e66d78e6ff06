#pragma once

namespace orvane::root {

// Gives the home menu's card entries the openers of the cards this
// application has, and its actions the pages and services that exist.
void installHomeMenuPorts();

}  // namespace orvane::root
