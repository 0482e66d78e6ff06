#pragma once

namespace orvane::root {

// Fills the home map rocket layer's launch list and ascent track from the
// rocket launches of the aerospace area.
void installAerospaceRocketPorts();

// The rocket launches panel of the ephemeris page and the launch tile of its
// sky-objects tab. After the ephemeris page and the satellite passes, whose
// hooks and tiles it completes.
void installAerospaceRocketLaunchViews();

}  // namespace orvane::root
