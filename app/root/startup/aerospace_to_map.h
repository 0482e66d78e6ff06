#pragma once

namespace orvane::root {

// The map's aircraft sheet over the live aircraft feed, the intercept run and
// the aircraft type table. The sheet is a view of the map's, which aerospace
// may not include; this edge is the root's.
void connectAerospaceToMap();

}  // namespace orvane::root
