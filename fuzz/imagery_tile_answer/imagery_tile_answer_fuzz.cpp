// Fuzzes the reading of a satellite imagery tile answer (decodeImageryTile),
// whose bytes come from any imagery service or from the imagery cache packs.
// A read never throws and gives none or an image with pixels.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "geodata/imagery/imagery_tile_fetch.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::fuzz::finding;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const auto image = orvane::geodata::decodeImageryTile(bytes, "fuzz tile");
    if (image && (image->isNull() || image->width() <= 0 || image->height() <= 0)) {
      finding("a decoded tile without pixels");
    }
  } catch (const std::exception&) {
    finding("a tile answer that throws");
  }
  return 0;
}
