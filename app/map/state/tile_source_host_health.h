#pragma once

#include <map>
#include <string>

#include "map/overlays/controller/core/tile_source_health_text.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// The preference that keeps the health table between runs.
inline constexpr const char* kPrefHomeMapTileSourceHealth = "PREF_HOME_MAP_TILE_SOURCE_HEALTH";

// The health of the tile hosts by host key (tileHostKey), as the tile-host
// probes last found it; a key without an entry is unknown. The layers sheet
// colours the style chips from it. UI thread, for the process.
platform::ValueNotifier<TileSourceHealthMap>& tileSourceHostHealth();

// The health of the host of a URL or host name, unknown without an entry.
HomeMapTileSourceHostHealth tileHostHealthOf(const std::string& hostOrUrl);

// Records how the host of a tile URL answered, under its host key, and saves
// the table (not awaited); nothing when the key is empty or already holds it.
void setTileHostHealth(const std::string& uri, HomeMapTileSourceHostHealth health);

// Stores the table as JSON text (host key -> health name) under
// PREF_HOME_MAP_TILE_SOURCE_HEALTH.
void saveTileHostHealth(const TileSourceHealthMap& health);

// Replaces the table with the stored one; nothing when none is stored, and a
// stored text that is no object leaves the table as it is (logged).
void loadTileSourceHealth();

}  // namespace orvane::map
