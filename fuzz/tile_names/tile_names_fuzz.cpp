// Fuzzes the readers of tile names that come from files on disk and from the
// user's mirror setting: offline pack keys, elevation tile names, the host of
// a tile URL and the expansion of a user-given tile template. None may crash;
// a key or name that reads must lie in its range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "map/engines/core/tile_source_catalogue.h"
#include "map/engines/core/tile_urls.h"
#include "map/engines/core/tile_utilities.h"
#include "support/finding.h"

using orvane::fuzz::finding;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto key = orvane::map::parseTileKey(text)) {
    if (key->zoom < 0 || key->zoom > 99 || key->x < 0 || key->x > 0xFFFF || key->y < 0 || key->y > 0xFFFF) {
      finding("pack key out of range");
    }
  }
  if (const auto hgt = orvane::map::parseHgtTileName(text)) {
    if (hgt->first < -99 || hgt->first > 99 || hgt->second < -999 || hgt->second > 999) finding("hgt name out of range");
  }
  if (const auto domain = orvane::map::siteDomainOf(text)) {
    if (domain->empty()) finding("an empty domain");
  }
  const orvane::map::TileHostSettings hosts;
  const std::string url = orvane::map::googleMirrorTileUrl("y", text, "en", hosts);
  (void)orvane::map::expandTileUrl({url, {}, 22, 512, std::nullopt, {}}, 3, 5, 7);
  return 0;
}
