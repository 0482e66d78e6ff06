#pragma once

namespace orvane::root {

// Gives the map start centre the device's default places, the default place
// for when no position is known, and the home map's pending camera target.
// This build has no default-city tables, so the default city is their last
// resort, London.
void installMapStartPorts();

}  // namespace orvane::root
