#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <string>

#include "map/engines/core/tile_source_definition.h"

namespace orvane::map {

// How long a failed overlay waits before its next retry, by the retries it
// already ran: 2 s, 4 s, 8 s, then 15 s each.
std::chrono::milliseconds tileRetryDelay(int attempts);

// Fetches one tile of the tile overlay `label` (RasterTileFetcher) and keeps
// the overlay's retries (TileRetryState): the label counts as used; a tile
// that fails while the network answers (no transport failure meanwhile)
// schedules one retry of the overlay unless one is pending, after
// tileRetryDelay of its attempts; when it fires the attempts grow by one and,
// while retries are enabled, the overlay is refreshed on the home map. A
// tile that arrives resets the attempts. Answers the bytes, or none.
QCoro::Task<std::optional<std::string>> fetchTrackedTile(std::string label, TileSourceDefinition source, int x, int y,
                                                         int zoom, bool useCache, std::string cacheLabel);

}  // namespace orvane::map
