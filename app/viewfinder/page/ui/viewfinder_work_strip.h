#pragma once

namespace orvane::viewfinder {

class ViewfinderPage;

// The strip of the page's own background work (the activities owned by the
// viewfinder), centred at the top of the page below its opener's top bar
// (and below the camera readouts where they would meet); nothing while none
// of them runs. Called once by the page.
void installBackgroundWorkStrip(ViewfinderPage& page);

}  // namespace orvane::viewfinder
