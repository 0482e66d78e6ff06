#pragma once

namespace orvane::root {

// The depth-of-field calculator as the photo tools' "dof_calculator" card.
void installPlanningDepthOfField();

}  // namespace orvane::root
