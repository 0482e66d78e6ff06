#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "viewfinder/page/core/viewfinder_scale_recognizer.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// Whether a drag of the viewport turns the sky: the mode is on and still
// applies (the synthetic background outside the sky-only view and the
// aerial simulation) while no panorama rendering holds the page.
bool skyDragGestureApplies(const ViewfinderPage& page);

// One gesture of the sky drag. The start takes the subject's direction and
// the bodies' radii; one finger then turns the sky from the touched
// direction to the finger's, snapped onto the subject, and solves a camera
// spot at most every 120 ms; two fingers zoom and never turn the sky. The
// end of a turn that moved the sky asks whether to move the camera.
void beginSkyDrag(ViewfinderPage& page, const ScaleStartDetails& details);
void updateSkyDrag(ViewfinderPage& page, const ScaleUpdateDetails& details);
void finishSkyDrag(ViewfinderPage& page);

// The live solve now (the preview stays quiet while terrain is missing), and
// its throttle: at once when no solve ran in the last 120 ms, else once when
// they have passed. Cancelling drops a solve still waiting.
void runLiveSolve(ViewfinderPage& page);
void scheduleLiveSolve(ViewfinderPage& page);
void cancelLiveSolve(ViewfinderPage& page);

// The "Move the Camera?" dialog after a drag: finding the spot, adjusting on
// or leaving the mode. Shown once at a time, while the mode still applies.
void confirmSkyDrag(ViewfinderPage& page);

// The full search of the camera spot for the dragged sky: with a body to
// solve for, the spot and the time (loading the elevation around the subject
// when the scene lacks it); else a spot at the planning time from which the
// subject stands against the sky as dragged.
QCoro::Task<> findCameraSpot(ViewfinderPage& page);

// Moves the camera pin to `point` (keeping its height setting) and the
// planning time to `timeMicros` when given, turns the view by the changes
// (degrees), leaves the mode and offers to undo all of it for 8 s.
void applyCameraSpot(ViewfinderPage& page, const common::GeoPoint& point, std::optional<std::int64_t> timeMicros,
                     const std::string& message, double pitchDelta, double yawDelta);

}  // namespace orvane::viewfinder
