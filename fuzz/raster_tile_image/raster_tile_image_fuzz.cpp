// Fuzzes the decoding of raster map tiles (loadRasterTileImage), whose bytes
// come from any tile host or offline pack. A load either gives an image or
// fails with an error that names the tile; it calls exactly one of its two
// callbacks, once.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "map/surface/raster_tile_image.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::fuzz::finding;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  int loaded = 0;
  int failed = 0;
  auto fetch = [&bytes](int, int, int) -> QCoro::Task<std::optional<std::string>> { co_return bytes; };
  try {
    const QImage image = orvane::fuzz::runTask(orvane::map::loadRasterTileImage({.label = "fuzz",
                                                                                 .x = 1,
                                                                                 .y = 2,
                                                                                 .z = 3,
                                                                                 .fetch = fetch,
                                                                                 .keepInImageCache = false,
                                                                                 .onLoaded = [&] { ++loaded; },
                                                                                 .onFailed = [&] { ++failed; }}));
    if (image.isNull()) finding("a loaded tile without an image");
  } catch (const std::runtime_error& error) {
    if (std::string(error.what()).rfind("fuzz 3/1/2: ", 0) != 0) finding("an error that does not name the tile");
  }
  if (loaded + failed != 1) finding("not exactly one callback");
  return 0;
}
