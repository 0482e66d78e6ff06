#pragma once

namespace orvane::root {

// The live aircraft layer of the home map: created after the first frame,
// switched by the layers sheet and read by the map legend's aircraft rows.
void installAerospaceLiveAircraftPorts();

}  // namespace orvane::root
