#pragma once

namespace orvane::map {

class SelectionSheetRegistry;

// Registers the sheet of every selection kind. Each sheet family adds one
// line here calling its own register function.
void registerSelectionSheets(SelectionSheetRegistry& registry);

}  // namespace orvane::map
