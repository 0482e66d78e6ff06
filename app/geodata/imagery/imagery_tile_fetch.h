#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <optional>
#include <string_view>

#include "geodata/imagery/core/terrain_imagery.h"

namespace orvane::geodata {

// One tile attempt: the image, or none; `networkFailure` is true only when
// the download ended by a time-out or a connection failure (these count
// towards aborting a mosaic pass; a refusal by the service does not).
struct ImageryTileFetch {
  std::optional<QImage> image;
  bool networkFailure = false;
};

// Tile (x, y, zoom) of the source: from its imagery cache when held there,
// else downloaded (only while the app is online, within the source's
// time-out; only status 200 with a body counts) and handed to the cache.
// Never throws; a failure is logged and gives no image.
QCoro::Task<ImageryTileFetch> fetchImageryTile(int x, int y, int zoom, TerrainImagery imagery);

// The image in a tile answer (its first frame), or none when the bytes are
// no image; `source` names where they came from in the log line.
std::optional<QImage> decodeImageryTile(std::string_view bytes, std::string_view source);

// Reads the connection state again into the app-wide online flag and
// returns it; a state that cannot be read counts as online.
QCoro::Task<bool> checkNetworkOnline();

}  // namespace orvane::geodata
