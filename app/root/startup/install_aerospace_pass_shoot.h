#pragma once

namespace orvane::root {

// Lets the pass cards open the pass shoot planner and show the armed pass,
// and gives the pass capture the photo tools' shot-segment strip for its
// progress bar; where the viewfinder's embedded view is installed (before
// this), the planner's VR preview.
void installAerospacePassShoot();

}  // namespace orvane::root
