#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::map {

// Makes sure the camera state was restored: waits for the marker-layer
// switches, then runs the restore on the first call of the process and waits
// for it. Later calls wait for that same restore (and get its error, if it
// failed; it is not retried), then rebuild both pin markers.
QCoro::Task<> ensureHomeMapCameraState();

// The restore itself: starts the pin bitmaps, puts the stored camera
// (user_data's readStoredHomeMapCamera) into the camera state, restores
// valid pins, makes the focus follow the scene when asked, and starts
// resolving the camera's ground.
QCoro::Task<> loadHomeMapCameraState();

// Forgets the restore and puts every holder back to its first value, so a
// test can start a fresh run. Never used by the application.
void resetHomeMapCameraStateForTesting();

}  // namespace orvane::map
