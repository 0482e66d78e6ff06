#pragma once

#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::home {

// The app-wide values the home screen ties together once per run, so that
// every view sees consistent numbers.

// The camera-to-scene distance for two pin points: distanceBetween when both
// exist, else none.
std::optional<double> cameraSceneDistanceFor(const std::optional<common::GeoPoint>& camera,
                                             const std::optional<common::GeoPoint>& scene);

// Keeps common::cameraSceneDistance current from the camera pin's and the
// scene pin's points: computes it at once and again on every change of
// either. Once per process; later calls do nothing.
void watchCameraSceneDistance();

// Set while one focal-length setting is being copied to the other, so a copy
// never bounces back through the opposite listener.
bool& focalLinkGuard();

// The two listeners of the focal-length link: the home map camera's focal
// length into the lens tools' focal length, and back. Each does nothing while
// the guard is set.
void copyCameraFocalToLens();
void copyLensFocalToCamera();

// Restores the lens focal length, copies the home map camera's focal length
// into it under the guard, subscribes the two listeners, then starts the
// camera-to-scene distance. Once per process.
void focalLengthLinkSetup();

// Subscribes to the ephemeris settings once per process (every change
// re-applies the planning time, notifies the sky positions' listeners and
// rebuilds the sun-event timeline), then loads the settings, which brings a
// change when the stored ones differ.
void watchEphemerisSettings();

// Everything above, in order: the focal link (with the distance), then the
// ephemeris settings watch.
void installStartLinks();

// Removes the focal link and the distance watch, so that the next setup runs
// as in a new process.
void forgetStartLinksForTesting();

}  // namespace orvane::home
