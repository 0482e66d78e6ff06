#pragma once

namespace orvane::root {

// Fills the aircraft sheet's port from the live-aircraft feed and the
// application's aircraft selection controller.
void installSelectionAircraftPorts();

}  // namespace orvane::root
