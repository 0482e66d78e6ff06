#pragma once

namespace orvane::root {

// Gives the AR view's photo the home shell's shutter, and the home menu the AR
// view page with the reset of its scene when it closes.
void installArCapturePorts();

}  // namespace orvane::root
