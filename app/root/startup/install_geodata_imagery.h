#pragma once

namespace orvane::root {

// Gives the satellite imagery sources their tile addresses from the map's
// tile catalogue.
void installGeodataImageryPorts();

}  // namespace orvane::root
