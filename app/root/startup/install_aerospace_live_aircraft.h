#pragma once

namespace orvane::root {

// The live aircraft layer of the home map: created after the first frame,
// switched by the layers sheet, read by the map legend's aircraft rows; and
// the aircraft type table for the aircraft sheet.
void installAerospaceLiveAircraftPorts();

}  // namespace orvane::root
