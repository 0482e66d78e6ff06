#pragma once

namespace orvane::root {

// The viewfinder's entries of the home menu: the viewfinder modes, the AR
// page and its reset. The AR page is in viewfinder/ar/ui, which the shell
// may not include, and the viewfinder may not include the home menu's port;
// this edge is the root's.
void connectViewfinderToHome();

}  // namespace orvane::root
