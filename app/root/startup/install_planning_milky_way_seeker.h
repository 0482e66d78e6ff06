#pragma once

namespace orvane::root {

// The Milky Way seeker panel as the page of the tool card "milky_way_seeker".
void installPlanningMilkyWaySeeker();

}  // namespace orvane::root
