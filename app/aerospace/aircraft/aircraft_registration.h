#pragma once

namespace orvane::aerospace {

// Registers the live aircraft feed's readers, its transit alerts and their
// beep.
// Part of registerAerospaceModule().
void registerAircraft();

}  // namespace orvane::aerospace
