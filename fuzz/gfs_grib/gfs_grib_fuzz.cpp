// Fuzzes the GFS GRIB2 decoder: any bytes give a grid, none, or a
// GfsGribError; a grid has equal cloud and height levels, each filling its
// columns x rows.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/finding.h"
#include "weather/forecast/core/gfs_grib_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const auto grid = decodeGfsGrib(bytes, orvane::base::DateTime::utc(2026, 12, 29), "fuzz input");
    if (!grid) return 0;
    if (grid->cloudCover.empty()) orvane::fuzz::finding("a grid without levels");
    if (grid->cloudCover.size() != grid->heights.size()) orvane::fuzz::finding("cloud and height levels differ");
    const auto cells = static_cast<std::size_t>(grid->columns) * static_cast<std::size_t>(grid->rows);
    for (std::size_t i = 0; i < grid->cloudCover.size(); ++i) {
      if (grid->cloudCover[i].size() != cells || grid->heights[i].size() != cells) {
        orvane::fuzz::finding("a level that does not fill its grid");
      }
    }
  } catch (const GfsGribError&) {
  }
  return 0;
}
