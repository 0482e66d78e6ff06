#pragma once

namespace orvane::root {

// Gives the AR view's photo the home shell's shutter, the capture controller
// what follows a capture on screen (flight, picture sheet, message, cue),
// and the home menu the AR view page with the reset of its scene when it
// closes.
void installArCapturePorts();

}  // namespace orvane::root
