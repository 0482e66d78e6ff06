#pragma once

namespace orvane::equipment {

// Registers the equipment area with the application: the Go To chooser's
// target catalogue. Start-up calls it once.
void registerEquipmentModule();

}  // namespace orvane::equipment
