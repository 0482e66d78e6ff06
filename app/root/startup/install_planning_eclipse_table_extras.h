#pragma once

namespace orvane::root {

// Gives the eclipse exposure table page its countdown reminders, rehearsal,
// row columns, solar filter picker and exports.
void installPlanningEclipseTableExtras();

}  // namespace orvane::root
