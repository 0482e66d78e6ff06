#pragma once

namespace orvane::root {

// Fills what the home search sheet takes from the place services: the
// open-geocoder search under "geonames" (and the key-based providers), with
// the interface language of the sheet.
void installSearchSheetPorts();

}  // namespace orvane::root
