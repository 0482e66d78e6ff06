#pragma once

namespace orvane::root {

// The pass capture's progress bar is the photo tools' shot-segment strip.
void connectPlanningToAerospace();

}  // namespace orvane::root
