#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "geodata/offline_packs/mbtiles_store.h"

namespace orvane::geodata {

// The process-wide pack stores, created on first use per key and kept until
// they are cleared. UI loop only.

// user_data/mbtiles/<key> under the support folder.
std::filesystem::path mbtilesFolderFor(std::string_view storeKey);

// The home map's base-map store of a tile-source key; none while the key (or
// every key, "*") is blocked for clearing, or when its folder cannot be made.
MbtilesStore* offlineStoreFor(const std::string& key);
// The tile of the packs of `key` (sanitised into its folder name), or none;
// none for an empty key.
std::optional<std::string> readOfflineTileFor(const std::string& key, common::TileKey tile);
// Blocks a key ("*": every key) while its packs are deleted; closes and forgets
// the stores it covers.
void blockOfflineStoreKey(const std::string& key);
void unblockOfflineStoreKey(const std::string& key);
// Whether the key (or "*" itself) is blocked for clearing.
bool offlineStoreKeyBlocked(const std::string& key);

// The imagery store of an imagery source id (sanitised into its key).
MbtilesStore* imageryStoreFor(std::string_view sourceId);
// While map-cache maintenance deletes imagery packs, imagery reads and writes
// do nothing.
void setImageryMaintenanceRunning(bool running);
// The tile of an imagery store; none during maintenance.
std::optional<std::string> readMbtilesTile(MbtilesStore& store, int z, int x, int y);
// Stores a fetched imagery tile; nothing during maintenance.
void writeMbtilesTile(MbtilesStore& store, int z, int x, int y, std::string_view bytes);

// The downloaded map packs of a style (or store key), opened once per name;
// none when its folder cannot be made.
QCoro::Task<MbtilesStore*> openOfflineMapPack(std::string styleName);

// Closes and forgets every store and lifts every block (tests, maintenance).
void resetMbtilesStores();

}  // namespace orvane::geodata
