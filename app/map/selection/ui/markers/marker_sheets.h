#pragma once

namespace orvane::map {

class SelectionSheetRegistry;

// Registers the sheets of the user's markers with the selection sheet host:
// one marker, a published marker as staff see it, several markers, and the
// paste sheet.
void registerMarkerSheets(SelectionSheetRegistry& registry);

}  // namespace orvane::map
