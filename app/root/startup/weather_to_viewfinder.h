#pragma once

namespace orvane::root {

// The weather area's sources where the viewfinder asks for them: the GFS
// grids and the providers' cloud grids of its sky, and the Sun images of
// its Sun overlay. Both are feature areas that may not include each other;
// this edge is the root's.
void connectWeatherToViewfinder();

}  // namespace orvane::root
