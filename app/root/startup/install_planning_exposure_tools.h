#pragma once

namespace orvane::root {

// Puts the exposure tool pages behind their front-page tool cards.
void installPlanningExposureTools();

}  // namespace orvane::root
