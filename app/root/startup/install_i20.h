#pragma once

namespace orvane::root {

// Fills what the selection sheets' shared messages need of the pins: the
// camera-to-scene distance in the user's units.
void installSelectionSheetPinServices();

}  // namespace orvane::root
