// Fuzzes the reading of the light-pollution tiles kept for offline use
// (lightPollutionTile): the input's rest is a zoom-8 tile file, as a download
// or anything else left it, and its first byte picks how many levels below it
// the asked tile lies (0 to 9) and which of its parts it is. No tile host is
// set, so nothing is downloaded. The file's own tile is its bytes (none over
// the tile size limit); a deeper one is none or a 256 x 256 PNG, and none
// from zoom 17 on.
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "weather/night_sky/core/night_sky_tiles.h"
#include "weather/night_sky/light_pollution_tile_store.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

namespace {

using orvane::fuzz::finding;

constexpr const char* kLayer = "SB_fuzz";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int levels = data[0] % 10;
  const int part = data[0] / 10;
  const QByteArray stored(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
  // Tiles read are kept in memory for the run: each input has an ancestor of its own.
  static int ancestors = 0;
  const int ancestorX = ancestors % 256;
  const int ancestorY = ancestors / 256 % 256;
  ++ancestors;
  const int x = (ancestorX << levels) + part % (1 << levels);
  const int y = (ancestorY << levels) + part * 7 % (1 << levels);
  const int z = 8 + levels;

  const std::filesystem::path file = orvane::weather::lightPollutionTileFile(kLayer, ancestorX, ancestorY, 8);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(stored.constData(), stored.size());

  std::optional<QByteArray> tile;
  try {
    tile = orvane::fuzz::runTask(orvane::weather::lightPollutionTile(kLayer, x, y, z));
  } catch (const std::exception& error) {
    finding(std::string("the tile threw: ") + error.what());
  }
  std::filesystem::remove(file);

  if (levels == 0) {
    const bool kept = !stored.isEmpty() && static_cast<std::size_t>(stored.size()) <=
                                               orvane::weather::kMaxLightPollutionTileBytes;
    if (tile != (kept ? std::optional<QByteArray>(stored) : std::nullopt)) finding("not the file's tile");
    return 0;
  }
  if (!tile) return 0;
  if (z >= 17) finding("a tile cut from under a pixel");
  if (!tile->startsWith("\x89PNG")) finding("a cut tile that is no PNG");
  if (QImage::fromData(*tile, "PNG").size() != QSize(256, 256)) finding("a cut tile that is not 256 x 256");
  return 0;
}
