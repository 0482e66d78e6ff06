#pragma once

#include <cstdint>
#include <optional>

#include "map/selection/core/crosshair_press.h"

namespace orvane::map {

// The app-wide record of the last pointer press and of the map-centre
// crosshair's box on the screen, kept by CrosshairPressRecorder so that the
// map's tap handling can tell a tap meant for the crosshair. UI thread.

// Microseconds on the monotonic clock the record uses.
std::int64_t pressClockMicros();

void recordPointerPress(double globalX, double globalY, std::int64_t atMicros = pressClockMicros());
const std::optional<PointerPress>& lastPointerPress();

// Sets the crosshair's box for `owner` (the recorder that shows it); clearing
// with another owner's token leaves the box alone.
void setCrosshairBox(const void* owner, std::optional<CrosshairBox> box);
const std::optional<CrosshairBox>& crosshairBox();

// True when the last press is at most 1.5 s old and at most 22 logical
// pixels from the centre of the crosshair's box.
bool wasCrosshairPressed(std::int64_t nowMicros = pressClockMicros());

// Forgets the press and the box (tests).
void resetCrosshairPressForTesting();

}  // namespace orvane::map
