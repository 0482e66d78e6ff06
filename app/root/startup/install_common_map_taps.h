#pragma once

namespace orvane::root {

// Gives the map tap routing the home map's pin selection and the markers
// under a tap, and the home map engines' taps to the place-picking views and
// then to the markers under them. The aircraft corridor,
// station-transit and rocket-launch views are not part of this build, so none
// of them is ever waiting for a tap.
void installMapTapPorts();

}  // namespace orvane::root
