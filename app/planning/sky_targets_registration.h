#pragma once

namespace orvane::planning {

// The sky targets' views and selections: the Astro tab's views per kind, its
// comet of the moment and shower names, the deep-sky and constellation views,
// the comet list card and tool, and the selected targets as the home map's
// sky markers. The planning module calls it once.
void registerSkyTargets();

}  // namespace orvane::planning
