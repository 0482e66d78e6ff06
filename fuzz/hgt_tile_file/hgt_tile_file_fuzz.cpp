// Fuzzes the reading of HGT tile files: unpacking a gzip tile
// (inflateGzipTile) within its limit, decoding the samples when the size
// gives a tile (decodeHgtSamples), and the file-name rule of the folder
// listing (hgtTileNameOfFile) on the same bytes taken as a name, and the
// tar payload of a download (extractTarPayload). Failures
// must be ElevationDataError; a listed name must hold a tile name.
#include <cstddef>
#include <cstdint>
#include <regex>
#include <span>
#include <string>

#include "geodata/elevation/core/elevation_data_error.h"
#include "geodata/elevation/core/gzip_tile.h"
#include "geodata/elevation/core/hgt_tiles.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::geodata;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  constexpr std::size_t kLimit = 3601u * 3601u * 2u;
  try {
    const std::string tile = inflateGzipTile(bytes, kLimit, "fuzz.hgt.gz");
    if (tile.size() > kLimit) orvane::fuzz::finding("unpacked beyond the limit");
    if (const auto side = detectHgtSamplesPerSide(tile.size())) {
      if (decodeHgtSamples(std::as_bytes(std::span(tile)), *side, "fuzz.hgt").size() != std::size_t(*side) * *side) {
        orvane::fuzz::finding("a tile decoded to the wrong number of samples");
      }
    }
  } catch (const ElevationDataError&) {
  }
  if (extractTarPayload(bytes).size() > bytes.size()) orvane::fuzz::finding("a tar payload beyond its archive");
  if (const auto name = hgtTileNameOfFile(bytes.substr(0, 256), size)) {
    static const std::regex kTileName("[NS]\\d{2}[EW]\\d{3}");
    if (!std::regex_match(*name, kTileName)) orvane::fuzz::finding("a listed file without a tile name");
  }
  return 0;
}
