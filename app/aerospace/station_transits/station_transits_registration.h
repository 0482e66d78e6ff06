#pragma once

namespace orvane::aerospace {

// Registers the front page's station pass and transit pages, the transit
// detail's shoot button and summary, the pass cards' shoot planner, and the
// home map's marker of the pass a map-hosted page shows.
// Part of registerAerospaceModule().
void registerStationTransits();

// The pass shoot planner offers its VR preview once the viewfinder's embedded
// sky view is in `embeddedViewfinderPort`; whoever fills that port calls this
// after it.
void offerPassShootPreview();

}  // namespace orvane::aerospace
