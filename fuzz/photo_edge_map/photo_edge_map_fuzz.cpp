// Fuzzes the analysis of a measured photo (decodePhotoEdgeMap): any bytes give
// either an edge map of the analysis size with every plane filled, or an error
// naming the photo; nothing may crash or read outside the pixels. Seeds: small
// PNG photos of a building, a uniform one and one too narrow to analyse.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "planning/measure/photo_edge_map_loader.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::planning;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const PhotoEdgeMap map = decodePhotoEdgeMap(bytes, "fuzz.png");
    const std::size_t pixels = static_cast<std::size_t>(map.width) * map.height;
    if (map.width < 8 || map.height < 8 || map.width > 1024 || map.height > 1024)
      orvane::fuzz::finding("an edge map outside the analysis size");
    if (map.grey.size() != pixels || map.gx.size() != pixels || map.gy.size() != pixels)
      orvane::fuzz::finding("an edge map plane that misses pixels");
    if (map.maxMagnitude < 1) orvane::fuzz::finding("a largest gradient below 1");
  } catch (const PhotoEdgeMapError& error) {
    if (std::string_view(error.what()).rfind("photo fuzz.png: ", 0) != 0)
      orvane::fuzz::finding("an error that names no photo");
  }
  return 0;
}
