#pragma once

#include <QWidget>

#include <vector>

#include "viewfinder/page/core/background_entries.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// What the "Background" group reads of the page: the background and its
// switches, whether the street view shows and where it stands, the camera pin.
BackgroundControlsInput backgroundControlsOf(const ViewfinderPage& page);

// The buttons of the "Background" group for the page, in order: 42 x 42,
// a 22 px icon or glyph in the accent colour while its switch is on, the
// entry's label as tooltip (object names "vr.background." + entry). Empty
// when the group is the single "background" button.
std::vector<QWidget*> buildBackgroundEntryButtons(ViewfinderPage& page);

// The tap of an entry. The entries of the backgrounds this page cannot show
// (the picture and the Google 3D tiles) say that their view is not available.
void runBackgroundEntry(ViewfinderPage& page, BackgroundEntryKind kind);

// "Terrain light": the scene's lighting by the Sun on or off, stored.
void toggleTerrainLighting(ViewfinderPage& page);
// Turns the sky mask over the 3D tiles on or off and stores it; off forgets
// what the tiles measured of their sky.
void toggleThreeDTilesSkyMask(ViewfinderPage& page);
// "Set as camera pin": the camera pin (and the page's own position, when it
// has one) goes where the street view stands, said in a snack bar.
void setStreetViewAsCameraPin(ViewfinderPage& page);
// The home map's street-view marker at the street view while it can be made
// the camera pin; removed otherwise.
void updateStreetViewMarker(ViewfinderPage& page);

// The id of the home map's street-view marker.
inline constexpr const char* kStreetViewMarkerId = "home_map_streetview_marker";

}  // namespace orvane::viewfinder
