#pragma once

namespace orvane::aerospace {

// Registers the front page's station pass and transit pages, the transit
// detail's shoot button and summary, and the pass cards' shoot planner.
// Part of registerAerospaceModule().
void registerStationTransits();

}  // namespace orvane::aerospace
