#pragma once

namespace orvane::root {

// The alignment finder: its elevation grids from the HGT tiles, the user's
// tracks, and the Alignment tab body of the ephemeris page.
void installAlignmentTabPorts();

}  // namespace orvane::root
