#pragma once

namespace orvane::viewfinder {

// True while a panorama render captures the sky: the sky's text labels
// (names, compass points, hours, aircraft) are left out then, so that none is
// baked into the panorama. One flag for the process, UI thread only.
bool panoramaCaptureInProgress();
void setPanoramaCaptureInProgress(bool capturing);

}  // namespace orvane::viewfinder
