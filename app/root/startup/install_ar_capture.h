#pragma once

namespace orvane::root {

// Gives the AR view's photo the home shell's shutter.
void installArCapturePorts();

}  // namespace orvane::root
