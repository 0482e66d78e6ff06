#pragma once

namespace orvane::root {

// The aerospace area's launches and live satellites where the AR, compass
// and viewfinder overlays draw them: the upcoming launches with their ascent
// tracks and track cache, and the live satellite layer following the
// overlays' time. Both are feature areas that may not include each other;
// this edge is the root's.
void connectAerospaceToViewfinder();

}  // namespace orvane::root
