// Fuzzes the reading of night-light tiles (decodeRedChannel, then the light
// sources and the median over dates built from them). The input is the
// tile's image bytes, as the imagery service or the shared temporary folder's
// tile cache hands them over. A read gives none or one byte per pixel, and
// the arithmetic after it takes any size without reading past it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "planning/skyglow/core/night_light_tiles.h"
#include "planning/skyglow/night_light_source.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

using orvane::fuzz::finding;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto red = orvane::fuzz::runTask(orvane::planning::decodeRedChannel(std::move(bytes), "fuzz input"));
  if (!red) return 0;
  if (red->empty()) finding("an image without pixels is read");
  std::vector<orvane::planning::LightSource> sources;
  orvane::planning::addLitPixels(*red, 67, 44, sources, 47.37, 8.54);
  for (const auto& source : sources) {
    if (!(source.radiance >= 1 && source.radiance <= 249) || !(source.distanceKm <= 200)) {
      finding("a light source outside the pixel values or the reach");
    }
  }
  const std::vector<std::uint8_t> half(red->begin(), red->begin() + static_cast<std::ptrdiff_t>(red->size() / 2));
  const auto median = orvane::planning::medianTile({*red, half, *red});
  if (!median || median->size() != red->size()) finding("the median has another size than the first tile");
  return 0;
}
