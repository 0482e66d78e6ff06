// Fuzzes the decoding of LERC1 tiles (decodeLerc1) as the Esri terrain
// service sends them: either a raster whose values and mask match its size,
// or ElevationDataError; nothing else may escape. Seeds: blobs written as
// tests/support/elevation_fixtures.h writes them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "geodata/elevation/core/elevation_data_error.h"
#include "geodata/elevation/core/lerc_tile.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::geodata;
  try {
    const LercImage image = decodeLerc1(std::as_bytes(std::span(data, size)));
    const std::size_t pixels = std::size_t(image.width) * std::size_t(image.height);
    if (image.width <= 0 || image.height <= 0 || pixels > kMaxLercPixels || image.values.size() != pixels ||
        (!image.mask.empty() && image.mask.size() != pixels)) {
      orvane::fuzz::finding("a raster whose size and values disagree");
    }
  } catch (const ElevationDataError&) {
  }
  return 0;
}
