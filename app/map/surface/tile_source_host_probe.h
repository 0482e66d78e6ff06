#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <string>

#include "map/engines/core/home_map_style.h"

namespace orvane::map {

// Time limits of the tile-host probe (tests shorten them).
struct TileSourceProbeTiming {
  std::chrono::milliseconds limit{6000};
  // An answer later than this counts as slow.
  std::chrono::milliseconds slowAnswer{2500};
};
TileSourceProbeTiming& tileSourceProbeTiming();

// Asks the host of a style for its tile x 0, y 0, zoom 1 (probeTileUrl).
// Nothing for a style without a tile source (no key, no host set). Never
// throws.
QCoro::Task<> probeTileSource(HomeMapStyle style);

// Fetches a tile URL and records in the host-health table how its host
// answered: working (200 with a body in time), slow (later) or unreachable
// (anything else, a time-out or a connection error included). Never throws.
QCoro::Task<> probeTileUrl(std::string url);

// Probes started and not yet answered (probes run detached, so a test that
// starts them waits for them before it ends).
int tileSourceProbesInFlight();

}  // namespace orvane::map
