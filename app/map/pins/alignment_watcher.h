#pragma once

namespace orvane::map {

// Beeps the moment the line from the camera pin to the scene pin comes to
// point at the Sun, the Moon or the Milky-Way core; a pin being dragged
// counts where it is under the pointer. Listens to both pins, the dragged
// pin and the sky-body positions for the process; the first evaluation
// after the start never beeps. UI thread.
void startAlignmentWatcher();

// Runs an alignment check now, or once more after the one running.
void requestAlignmentCheck();

// Back to not started, the earlier start's listeners silent (tests).
void resetAlignmentWatcherForTesting();

}  // namespace orvane::map
