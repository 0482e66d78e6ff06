#pragma once

namespace orvane::root {

// Lets the web maps offer a tapped place as a selection.
void installMapTapPointOfferPorts();

}  // namespace orvane::root
