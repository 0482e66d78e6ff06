#pragma once

namespace orvane::map {
class SelectionSheetRegistry;
}

namespace orvane::root {

// The home map's selection sheet host in the home page, the services of the
// selection panels, and every sheet family registered for its kinds.
void installSelectionSheetPorts();

// Registers the sheet of every selection kind. Each sheet family adds one
// line here calling its own register function.
void registerSelectionSheets(map::SelectionSheetRegistry& registry);

}  // namespace orvane::root
