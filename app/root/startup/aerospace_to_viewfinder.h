#pragma once

namespace orvane::root {

// The aerospace area's launches, live satellites and live aircraft where the
// AR, compass and viewfinder overlays draw them: the upcoming launches with
// their ascent tracks and track cache, the live satellite layer following the
// overlays' time, and the live aircraft feed with its selection. Both are feature areas that may not include each
// other; this edge is the root's.
void connectAerospaceToViewfinder();

}  // namespace orvane::root
