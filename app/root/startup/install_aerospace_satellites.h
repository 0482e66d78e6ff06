#pragma once

namespace orvane::root {

// Before the first screen: the satellite catalogue's "User-Agent" text, and
// the archive's two slots filled with the station ephemeris catalogue's
// operations.
void installSatelliteCatalogueHooks();

// The sky-objects tab's pass search: the selected satellites, their current
// element sets (the two crewed stations when none is selected) and the
// propagator it runs on.
void installSatellitePassPorts();

}  // namespace orvane::root
