#pragma once

namespace orvane::root {

// Gives the providers page its hidden Google web-map key check (Street View
// and the Maps JavaScript API), loading the Maps script from the host the
// home map uses. The 3D-tiles check stays unavailable: no 3D-tiles view is
// part of this build.
void installWebMapKeyCheckPorts();

}  // namespace orvane::root
