#pragma once

#include <QByteArray>
#include <filesystem>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

namespace orvane::weather {

// The tiles of the light-pollution and night-lights atlases: a shared memory
// cache of 121 tiles, files kept for offline use, and the tile service for
// zooms 0 to 8; deeper tiles are cut from their zoom-8 ancestor and scaled up,
// so the service is never asked for them. UI thread only.

// The tile the layers draw: from the memory cache; at zoom 8 or less
// fetchLightPollutionTile; deeper, overzoomLightPollutionTile, shared by every
// caller that asks for the same tile while it runs. None on any failure.
QCoro::Task<std::optional<QByteArray>> lightPollutionTile(std::string layer, int x, int y, int z);

// A tile the service publishes: the memory cache, else the tile file when it
// holds bytes, else a download (6 s) whose 200 answer with a body is cached
// and written to the tile file. A file or answer over
// kMaxLightPollutionTileBytes is refused (logged). None otherwise (a failed write is logged and
// the bytes still returned).
QCoro::Task<std::optional<QByteArray>> fetchLightPollutionTile(std::string layer, int x, int y, int z);

// A tile deeper than zoom 8, cut from its zoom-8 ancestor and scaled up with
// nearest-neighbour sampling; cached under `key`. None when the ancestor is
// missing or does not decode, and from zoom 17 on (the cut-out would be under
// one pixel).
QCoro::Task<std::optional<QByteArray>> overzoomLightPollutionTile(std::string layer, int x, int y, int z,
                                                                  std::string key);

// Where a tile of zoom 8 or less is kept: user_data/offline/lightpollution/
// <layer>/<z>/<x>_<y>.png under the application support folder.
std::filesystem::path lightPollutionTileFile(const std::string& layer, int x, int y, int z);

// Puts tile bytes into the shared memory cache under "layer/z/x/y".
void rememberTileBytes(const std::string& key, QByteArray bytes);

}  // namespace orvane::weather
