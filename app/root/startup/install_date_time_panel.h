#pragma once

namespace orvane::root {

// Gives the home page's panel host the date-time panel, and the feature
// locator its way of opening the panel.
void installDateTimePanelPorts();

}  // namespace orvane::root
