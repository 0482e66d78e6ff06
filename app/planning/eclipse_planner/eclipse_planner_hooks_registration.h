#pragma once

namespace orvane::planning {

// The eclipse planner's hooks: the viewfinder's frame and whether it is open
// (eclipseViewfinderPort), the skyglow's share of the sky's brightness and
// the home map's camera direction. Part of registerPlanningModule().
void registerEclipsePlannerHooks();

}  // namespace orvane::planning
