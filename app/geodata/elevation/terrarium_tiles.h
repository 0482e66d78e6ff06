#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geodata/elevation/core/terrarium_grid.h"

namespace orvane::geodata {

// The tile's address: the Terrarium host setting + "/elevation-tiles-prod/terrarium/"
// + zoom "/" x "/" y ".png".
std::string terrariumTileUrl(int x, int y, int zoom);

// The tile's PNG bytes from the file cache (user_data/elevation/terrarium/<zoom>/<x>/<y>.png,
// a non-empty file trusted as it is), else, online, from the tile set (20 s,
// status 200 with a body), then written to the cache. None otherwise (logged).
QCoro::Task<std::optional<std::string>> readTerrariumTile(int x, int y, int zoom);

// The RGBA bytes (row by row) of a PNG image; none when the bytes are no
// image. Any thread.
std::optional<std::vector<std::uint8_t>> decodeTerrariumPng(std::string_view bytes);

// Reads tile (x, y) and decodes it into the grid at tile (column, row); false
// when it cannot be read or decoded, or when its pixels end early (those
// placed stay).
QCoro::Task<bool> decodeTerrariumTile(int x, int y, int zoom, TerrariumHeightGrid& grid, int tileColumn, int tileRow);

// The Terrarium grid of a box (degrees) at `zoom`, at most 16 x 16 tiles,
// read one after another; rows outside the world are skipped but counted in
// the progress (tiles so far, total). None when no tile was decoded.
QCoro::Task<std::optional<TerrariumHeightGrid>> loadTerrariumGrid(int zoom, double north, double east, double south,
                                                           double west,
                                                           std::function<void(int done, int total)> progress = {});

}  // namespace orvane::geodata
