#pragma once

namespace orvane::root {

// Fills what the selection sheets need from above: the camera-to-scene
// distance of their shared messages, the plan-shot sheet's Overwrite, and
// the device position the home map shows.
void installSelectionSheetPinServices();

}  // namespace orvane::root
