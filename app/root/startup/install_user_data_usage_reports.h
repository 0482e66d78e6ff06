#pragma once

namespace orvane::root {

// The usage reports' view of the shell and the map, the plan hotspot of new
// plans, and the start of the daily map usage statistics.
void installUsageReports();

}  // namespace orvane::root
