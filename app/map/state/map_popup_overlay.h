#pragma once

#include "platform/ui/overlay_host.h"

namespace orvane::map {

// The home map's floating panel (the layers sheet and the like): at most one
// overlay entry at a time, remembered so that any caller can close it.
// Records `entry` as the floating panel, replacing (and removing) an earlier one.
void setMapPopupOverlay(platform::ui::OverlayEntry entry);
// Whether a floating panel is shown.
bool mapPopupOverlayShown();
// Removes the floating panel when one is shown and says whether it did.
bool dismissMapPopupOverlay();

// An in-page overlay flow (a step-by-step tool over the map), at most one.
void setOverlayFlow(platform::ui::OverlayEntry entry);
// Removes the overlay flow's entry, if any.
void dismissOverlayFlow();

}  // namespace orvane::map
