// Fuzzes the reading of offline map packs (MbtilesStore): the input is the
// pack file of the overview block 7/106/49, as a download, another program or
// a damaged disk left it. Both kinds of store read tiles of the block and
// write one; neither throws, and a tile written by a store reads back the same
// from it.
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "geodata/offline_packs/mbtiles_store.h"
#include "support/finding.h"

namespace {

using namespace orvane::geodata;
using orvane::fuzz::finding;

// Tiles of the block at its top, inner and bottom zooms, and one of another block.
constexpr orvane::common::TileKey kReadTiles[] = {{106, 49, 7}, {213, 99, 8}, {6800, 3150, 13}, {0, 0, 7}};
constexpr orvane::common::TileKey kWrittenTile{212, 98, 8};

std::filesystem::path folder() {
  static const QTemporaryDir dir;
  if (!dir.isValid()) finding("cannot create a temporary folder");
  return std::filesystem::path(dir.path().toStdString()) / "packs";
}

void readAndWrite(MbtilesStoreKind kind) {
  MbtilesStore store(kind, "fuzz", folder());
  try {
    for (const orvane::common::TileKey& tile : kReadTiles) (void)store.readTile(tile);
    if (store.writeTile(kWrittenTile, "fuzz tile") && store.readTile(kWrittenTile) != "fuzz tile") {
      finding("a written tile does not read back");
    }
  } catch (const std::exception& error) {
    finding(std::string("the store threw: ") + error.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const MbtilesStoreKind kind : {MbtilesStoreKind::offline, MbtilesStoreKind::imagery}) {
    // The pack with its journals goes with each round.
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    std::ofstream(folder() / "07006A0031.mbtiles", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    readAndWrite(kind);
  }
  return 0;
}
