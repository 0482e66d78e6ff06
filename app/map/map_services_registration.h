#pragma once

namespace orvane::map {

// The imagery tile addresses of the viewfinder's satellite sources, from the
// map's tile catalogue, read afresh so that hosts and keys changed since
// take effect.
void registerImageryTileAddresses();

// What the map's models give the areas below and its own sheets: the
// service elevations, the selection panels' elevations and marker colours,
// the scene ground of saved plans, the plan links, the public markers of
// offline packs, the offline translation engine, the pins' distance text and
// the server markers' shapes on the home map; the sheets start following the
// device fix.
void registerMapDataServices();

}  // namespace orvane::map
