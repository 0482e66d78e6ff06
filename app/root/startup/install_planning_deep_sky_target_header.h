#pragma once

namespace orvane::root {

// The selected deep-sky target's header rows and year-visibility card, shown
// by the deep-sky catalogue tab in place of its list.
void installPlanningDeepSkyTargetHeader();

}  // namespace orvane::root
