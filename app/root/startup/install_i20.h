#pragma once

namespace orvane::root {

// Fills what the selection sheets need from above: the camera-to-scene
// distance of their shared messages, and the plan-shot sheet's Overwrite.
void installSelectionSheetPinServices();

}  // namespace orvane::root
