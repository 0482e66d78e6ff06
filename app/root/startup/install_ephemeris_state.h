#pragma once

namespace orvane::root {

// Gives the ephemeris page the home map view's size and the application
// view's pixel ratio, which it needs to keep alignment results and tide
// stations in view and to draw the tide-station markers.
void installEphemerisStatePorts();

}  // namespace orvane::root
