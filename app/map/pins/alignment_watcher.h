#pragma once

namespace orvane::map {

// Gives a success haptic the moment the line from the camera pin to the
// scene pin comes to point at the Sun, the Moon or the Milky-Way core.
// Listens to both pins and the sky-body positions for the process; the
// first evaluation after the start never ticks. UI thread.
void startAlignmentWatcher();

// Runs an alignment check now, or once more after the one running.
void requestAlignmentCheck();

}  // namespace orvane::map
