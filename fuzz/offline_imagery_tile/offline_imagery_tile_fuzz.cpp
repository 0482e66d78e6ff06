// Fuzzes the offline imagery's cut of a missing tile from a coarser one that a
// map pack holds (OfflineGoogleImagery::readOfflineTileWithFallback, through
// cutChildTile). The first byte picks how many levels up the pack's tile lies
// (1 to 6), whether the cut is transparent (PNG) or not (JPEG) and which part
// of it the asked tile is; the rest is the pack's tile. A read never throws
// and gives none or a 256 x 256 picture in the format asked for.
#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geodata/offline_packs/mbtiles_store.h"
#include "home/offline_imagery/offline_google_imagery.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

namespace {

using orvane::fuzz::finding;

std::filesystem::path folder() {
  static const QTemporaryDir dir;
  if (!dir.isValid()) finding("cannot create a temporary folder");
  return std::filesystem::path(dir.path().toStdString()) / "googleSatelliteImagery";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int levelsUp = 1 + data[0] % 6;
  const bool transparent = (data[0] / 6) % 2 == 1;
  const int column = (data[0] >> 3) % (1 << levelsUp);
  const int row = (data[0] >> 5) % (1 << levelsUp);
  const std::string_view parent(reinterpret_cast<const char*>(data) + 1, size - 1);
  constexpr int kParentX = 2000;
  constexpr int kParentY = 1500;
  constexpr int kParentZ = 12;

  std::filesystem::remove_all(folder());
  std::optional<QByteArray> tile;
  {
    orvane::geodata::MbtilesStore pack(orvane::geodata::MbtilesStoreKind::imagery, "googleSatelliteImagery", folder());
    if (!pack.writeTile({kParentX, kParentY, kParentZ}, parent)) finding("the pack's tile cannot be written");
    orvane::home::OfflineGoogleImagery imagery(
        [&pack](std::string) -> QCoro::Task<orvane::geodata::MbtilesStore*> { co_return &pack; },
        [] { return std::string("de-DE"); });
    try {
      tile = orvane::fuzz::runTask(imagery.readOfflineTileWithFallback(
          std::vector<orvane::geodata::MbtilesStore*>{&pack}, (kParentX << levelsUp) + column,
          (kParentY << levelsUp) + row, kParentZ + levelsUp, "satellite", transparent));
    } catch (const std::exception& error) {
      finding(std::string("the read threw: ") + error.what());
    }
  }
  if (!tile) return 0;
  if (!tile->startsWith(transparent ? "\x89PNG" : "\xFF\xD8")) finding("a cut tile in another format");
  if (QImage::fromData(*tile).size() != QSize(256, 256)) finding("a cut tile that is not 256 x 256");
  return 0;
}
