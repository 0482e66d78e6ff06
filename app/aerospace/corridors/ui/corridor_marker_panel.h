#pragma once

class QWidget;

namespace orvane::aerospace {

// Opens the corridor panel for a tapped marker: for staff and a valid index
// of the displayed corridors, closes an overlay flow and an open corridor
// panel, selects the corridor (without telling the map views) and shows its
// detail panel at the bottom of the window of `context` (at most 640 wide
// and 0.65 of the window tall). The panel follows the controller and closes
// itself after the frame in which its corridor left the displayed list or
// the layer went off. At most one is open.
void openCorridorPanelForMarker(int index, const QWidget* context);

// Closes the open corridor panel and clears the corridor selection; false
// when none was open.
bool closeCorridorPanel();

// Whether a corridor panel is open (tests and the back order).
bool corridorPanelOpen();

}  // namespace orvane::aerospace
