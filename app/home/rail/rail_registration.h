#pragma once

namespace orvane::home {

// Gives the home rail the home map's view and its changes (so that the pin
// buttons show whether their pins are in view and the compass shows while
// the map is turned or tilted).
// Part of registerHomeModule().
void registerRail();

}  // namespace orvane::home
