#pragma once

namespace orvane::aerospace {

// Registers the front page's station pass and transit pages, the transit
// detail's shoot button and summary, the pass cards' shoot planner, and the
// home map's marker of the pass a map-hosted page shows.
// Part of registerAerospaceModule().
void registerStationTransits();

}  // namespace orvane::aerospace
