#pragma once

namespace orvane::root {

// Attaches the eclipse path overlay after the first frame (with the
// eclipse-path switch read from its preference) and shows its messages over
// the home page, else the active window.
void installEclipseOverlayPorts();

}  // namespace orvane::root
