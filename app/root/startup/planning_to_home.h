#pragma once

namespace orvane::root {

// The planning area's selected sky targets (the deep-sky object, the comet
// and the meteor shower's radiant) as the targets the home shell's
// date-time panel follows. The shell may not include a feature area's
// models; this edge is the root's.
void connectPlanningToHome();

}  // namespace orvane::root
