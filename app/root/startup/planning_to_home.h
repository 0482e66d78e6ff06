#pragma once

namespace orvane::root {

// The planning area's pages in the home shell: the home menu's astronomy
// calendar. The shell may not include a feature area's ui/; this edge is the
// root's.
void connectPlanningToHome();

}  // namespace orvane::root
