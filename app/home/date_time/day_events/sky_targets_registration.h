#pragma once

namespace orvane::home {

// The planning area's selected sky targets (the deep-sky object, the comet
// and the meteor shower's radiant) as the targets the date-time panel
// follows.
// Part of registerHomeModule().
void registerFollowedSkyTargets();

}  // namespace orvane::home
