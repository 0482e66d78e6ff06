// Fuzzes the search box's reading of typed and pasted text: the quick test,
// the pair and plus-code scan of each line and the naming of what it finds,
// the plus code with a place name and the display text of every point found.
// Ranges must lie inside the line, points in range; nothing may throw.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "user_data/coordinates/core/coordinate_search_text.h"

namespace {

void checkPoint(const orvane::user_data::ParsedCoordinate& point) {
  if (!(std::abs(point.latitude) <= 90) || !(std::abs(point.longitude) <= 180)) {
    orvane::fuzz::finding("a coordinate out of range");
  }
  if (orvane::user_data::formatLatLngText(point.latitude, point.longitude, point.latitudeDecimals,
                                          point.longitudeDecimals)
          .empty()) {
    orvane::fuzz::finding("an empty coordinate text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)looksLikeCoordinate(text);
  for (const LineCoordinate& found : findCoordinatesInLine(text)) {
    if (found.start >= found.end || found.end > text.size()) orvane::fuzz::finding("a match outside its line");
    checkPoint(found.coordinate);
  }
  for (const NamedCoordinate& named : extractCoordinatesFromText(text)) checkPoint(named.coordinate);
  if (const auto split = splitCodeAndPlace(text)) {
    if (const auto near = plusCodeNear(split->first, 47.4, 8.6)) checkPoint(*near);
  }
  return 0;
}
