#pragma once

namespace orvane::planning {

// The alignment finder: its elevation grids from the HGT tiles, the user's
// tracks, the plan section it keeps, and the Alignment tab body of the
// ephemeris page. The date search and the offline setup it opens are added
// to its services port by the areas that own them.
void registerAlignmentTab();

// The map legend's camera-height reset restarts the alignment search.
// Part of registerAlignmentTab().
void fillAlignmentLegendPort();

}  // namespace orvane::planning
