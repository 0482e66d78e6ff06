#pragma once

namespace orvane::root {

// The map's views in the home shell: the selection sheets' host, the tap
// chooser and the Edit menu's marker commands, the centre crosshair layer, the
// track drawing overlay, the home menu's list of the user's tracks, the rail's
// current-location button, the provider keys page, the about dialog and the
// share sheet's markers file. The shell may not include the map's ui/; this
// edge is the root's.
void connectMapToHome();

// The rail's ways into the map's layers: its layers button opens the sheet,
// its add-marker button adds the selection as a marker, and a tap beside the
// map's panels closes the overlay flow and the popup. Part of connectMapToHome().
void connectLayersSheetToHome();

}  // namespace orvane::root
