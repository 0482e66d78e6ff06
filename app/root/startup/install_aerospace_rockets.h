#pragma once

namespace orvane::root {

// Fills the home map rocket layer's launch list and ascent track from the
// rocket launches of the aerospace area.
void installAerospaceRocketPorts();

}  // namespace orvane::root
