#pragma once

namespace orvane::root {

// The map's aircraft sheet over the live aircraft feed, the intercept run and
// the aircraft type table, and the track sheets' aircraft types. The sheets
// are views of the map's, which aerospace may not include; this edge is the
// root's.
void connectAerospaceToMap();

}  // namespace orvane::root
