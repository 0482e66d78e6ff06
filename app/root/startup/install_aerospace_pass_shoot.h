#pragma once

namespace orvane::root {

// Gives the pass capture the photo tools' shot-segment strip for its
// progress bar.
void installAerospacePassShoot();

}  // namespace orvane::root
