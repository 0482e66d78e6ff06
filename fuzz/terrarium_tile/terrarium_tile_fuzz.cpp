// Fuzzes the decoding of Terrarium elevation tiles as the tile set sends them
// (decodeTerrariumPng) and their placement in a grid (placeTerrariumTile):
// either no image, or pixels that fill the tile or stop where they end;
// nothing may escape or write outside the grid. Seeds: tiles written as the
// tests write them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "geodata/elevation/terrarium_tiles.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::geodata;
  const auto rgba = decodeTerrariumPng(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!rgba) return 0;
  if (rgba->size() % 4 != 0) orvane::fuzz::finding("RGBA bytes that are no whole pixels");
  TerrariumHeightGrid grid = makeTerrariumGrid(0, 10, 10, -10, -10);
  const bool whole = placeTerrariumTile(*rgba, grid, 0, 0);
  if (whole != (rgba->size() >= 256u * 256 * 4 - 1)) orvane::fuzz::finding("a tile placed whole without its pixels");
  if (grid.heights.size() != 256u * 256) orvane::fuzz::finding("the grid changed its size");
  return 0;
}
