#pragma once

#include "map/engines/core/tile_source_catalogue.h"

namespace orvane::map {

// The tile hosts in use; start-up and tests may replace them. UI thread.
TileHostSettings& tileHostSettings();

// The catalogue's inputs now: the user's keys, the active Google host and
// its China host, the interface language and the hosts.
TileCatalogueInputs currentTileCatalogueInputs();

// The label language of the map: the interface locale's tag with "_" as "-".
std::string mapLabelLanguage();

}  // namespace orvane::map
