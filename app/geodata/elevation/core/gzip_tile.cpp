#include "geodata/elevation/core/gzip_tile.h"

#include "common/archive/core/gzip_inflate.h"
#include "geodata/elevation/core/elevation_data_error.h"

namespace orvane::geodata {

std::string inflateGzipTile(std::string_view bytes, std::size_t maxBytes, std::string_view source) {
  try {
    return common::inflateGzip(bytes, maxBytes);
  } catch (const common::GzipInflateError& error) {
    throw ElevationDataError(std::string(source) + ": " + error.what());
  }
}

}  // namespace orvane::geodata
