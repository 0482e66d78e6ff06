#pragma once

namespace orvane::root {

// The home map's selection sheet host in the home page, the tap chooser
// over the home page, and what the sheets and the shell's menus ask of each
// other's views.
void installSelectionSheetPorts();

}  // namespace orvane::root
