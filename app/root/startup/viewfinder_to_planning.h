#pragma once

namespace orvane::root {

// The viewfinder where planning asks for it: the shower its sky shows and
// its meteor simulation switches for the meteor panel, and its photo folder
// for the measure tool's photos. Both are feature areas that may not include
// each other; this edge is the root's.
void connectViewfinderToPlanning();

}  // namespace orvane::root
