#pragma once

#include <qcoro/qcorotask.h>

#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// The lens readout's tap: the lens sheet with the page's focal length (the
// frame side over the view for a rectilinear view, else the home map
// camera's) and projection; one sheet at a time.
QCoro::Task<> onLensReadoutTap(ViewfinderPage& page);

// A focal length chosen for the page's lens: the view over the frame side,
// within the frame's limits. Not finite or not above 0: nothing.
void applyLensFocalMm(ViewfinderPage& page, double focalMm);

// A projection chosen for the page's lens. Back from the fisheye to the
// rectilinear lens outside the panorama and aerial modes the view takes the
// home map camera's direction, pitch and focal length again; a fisheye view
// opens at its widest.
void applyViewProjection(ViewfinderPage& page, ViewfinderProjection projection);

// Publishes the page's lens: saves it and shares the direction, pitch and
// focal length with the home map camera where the page's mode allows.
void syncLensToApp(ViewfinderPage& page, bool projectionChosen);

}  // namespace orvane::viewfinder
