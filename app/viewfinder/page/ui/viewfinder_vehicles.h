#pragma once

namespace orvane::viewfinder {

class ViewfinderPage;

// The rectilinear view's 35 mm-equivalent focal length, 0 for the other
// projections.
double pageViewFocalLength(const ViewfinderPage& page);

// Starts bringing the vehicles of the user's tracks in the page's scene up to
// the planning time (one refresh at a time; a call while one runs asks for
// one more pass).
void refreshPageTrackVehicles(ViewfinderPage& page);

// Starts bringing the live aircraft in the page's scene up to now, or clears
// them when the page shows no aircraft or the planning time is not now.
void refreshPageAircraft(ViewfinderPage& page);

}  // namespace orvane::viewfinder
