#pragma once

#include "home/banners/home_banner.h"
#include "map/surface/ports.h"

namespace orvane::root {

// The home banner "map_source" for the raster map's "tiles unavailable"
// notice: its message, a retry that runs the notice's retry, and a button
// that opens the layers sheet to pick another source.
home::HomeBanner buildMapSourceBanner(map::MapSourceBannerRequest request);

// Wires the base-map choice, the map notices and the layers sheet to the
// home shell: the banner centre, the feature anchors, the aurora overlay,
// the rail's layers button and the plan pill's floating-panel close; and
// restores the home map's saved preferences.
void installMapLayersPorts();

}  // namespace orvane::root
