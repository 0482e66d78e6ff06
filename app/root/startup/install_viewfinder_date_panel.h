#pragma once

namespace orvane::root {

// Shows the date-time panel over the viewfinder's terrain scene.
void installViewfinderDatePanelPorts();

}  // namespace orvane::root
