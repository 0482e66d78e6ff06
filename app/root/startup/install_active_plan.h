#pragma once

namespace orvane::root {

// Gives plan opening the active plan of the plan records: making a plan
// active, forgetting it and reading its reference. Keeps the other members
// of the port as they were filled.
void installActivePlan();

}  // namespace orvane::root
