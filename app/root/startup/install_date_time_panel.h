#pragma once

namespace orvane::root {

// Gives the home page's panel host the date-time panel.
void installDateTimePanelPorts();

}  // namespace orvane::root
