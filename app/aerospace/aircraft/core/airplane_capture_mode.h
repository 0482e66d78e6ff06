#pragma once

namespace orvane::aerospace {

// What the capture source does during a transit capture: nothing (the user
// presses the shutter), a burst of stills, or a recording.
enum class AirplaneCaptureMode { off, burst, movie };

}  // namespace orvane::aerospace
