#pragma once

#include "viewfinder/page/core/viewfinder_tap_rules.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// What the selected item's callout and label do on the home map.

// Leaves the page for the home map and, after the next frame, shows the item
// there: the user's marker by its id, an online marker at its point, a peak
// as a named location. Without what that needs the selection is cleared.
void showItemOnMap(ViewfinderPage& page, const ViewfinderSelection& selection);
// Puts the scene pin on the item (a peak: scene height 0 and the peak's
// elevation as the scene's ground; anything else clears both), clears the
// selection and opens the scene pin's height handle. Nothing without a
// finite position.
void setSceneAtItem(ViewfinderPage& page, const ViewfinderSelection& selection);
// The page's way out to the home map: playback stopped, the aerial
// simulation left, the map-link mode off (said to the opener), then the
// opener is asked to close the page.
void leaveViewfinderForMap(ViewfinderPage& page);

}  // namespace orvane::viewfinder
