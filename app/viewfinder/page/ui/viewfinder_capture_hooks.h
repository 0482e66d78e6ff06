#pragma once

#include <qcoro/qcorotask.h>

#include <QRect>

#include "viewfinder/page/core/capture_region.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// What a viewfinder page puts into the capture controller: its own picture
// of itself cut to the capture region, the caption of its pose and sky, no
// turn, and the picture's metadata; the centre crosshair stays off. Only
// one page's steps are in the controller at a time: the page shown last.

// The crop of the page's picture in page coordinates.
QRect pageCaptureRegion(const ViewfinderPage& page);

void registerCaptureHooks(ViewfinderPage& page);
// Empties the controller's steps (the crosshair back on) when they are this
// page's.
void releaseCaptureHooks(ViewfinderPage& page);

// The "capture" control: the sky search closes first, then the page's steps
// go into the controller and the picture is taken.
QCoro::Task<> capturePagePicture(ViewfinderPage& page);

// The page's steps are registered while it is shown and released when it
// is hidden. Called once by the page, and its counterpart when the page goes.
void installCaptureHooks(ViewfinderPage& page);
void uninstallCaptureHooks(ViewfinderPage& page);

}  // namespace orvane::viewfinder
