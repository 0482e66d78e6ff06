#pragma once

namespace orvane::root {

// Gives the home page the views and controls of the root that it shows: the
// plan strip beside the menu button and the rail's current-location button.
void installHomePagePorts();

}  // namespace orvane::root
