#pragma once

namespace orvane::root {

// The online elevation point services behind the terrain lookups, and the
// selection panels' elevation lookup.
void installElevationServicePorts();

}  // namespace orvane::root
