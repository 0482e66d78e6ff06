#pragma once

namespace orvane::root {

// Gives the front page's exposure calculator and light meter cards their pages.
void installPlanningExposureTools();

}  // namespace orvane::root
