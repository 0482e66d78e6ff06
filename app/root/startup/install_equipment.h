#pragma once

namespace orvane::root {

// Fills what the equipment area needs of the root: the Go To chooser's
// target catalogue.
void installEquipmentPorts();

}  // namespace orvane::root
