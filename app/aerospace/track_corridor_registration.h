#pragma once

namespace orvane::aerospace {

// Gives the map's tracks their Sun and Moon transit centre lines, from the
// computation of where a flying object is seen in front of a body, and the
// ground height under a track.
// Part of registerAerospaceModule().
void registerTrackCorridor();

}  // namespace orvane::aerospace
