// Fuzzes the reading of typed "latitude, longitude" texts (parseCoordinateEntryText)
// and of every other place form (parseCoordinateText), and of the two fields of the coordinate entry (the text cut in two at its
// middle). A point must come back in range; nothing may throw.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "user_data/coordinates/core/coordinate_text.h"

namespace {

void checkRange(const std::optional<orvane::common::GeoPoint>& point) {
  if (point && (!(std::abs(point->latitude) <= 90) || !(std::abs(point->longitude) <= 180))) {
    orvane::fuzz::finding("a coordinate out of range");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string text(reinterpret_cast<const char*>(data), size);
  checkRange(parseCoordinateEntryText(text, 10, 20));
  // The one entry point of every form, with and without a reference point.
  for (const auto& parsed : {parseCoordinateText(text), parseCoordinateText(text, 47.4, 8.6)}) {
    if (parsed) checkRange(orvane::common::GeoPoint{parsed->latitude, parsed->longitude});
  }
  const std::string first = text.substr(0, size / 2);
  const std::string second = text.substr(size / 2);
  checkRange(parseCoordinateFields(first, second, {10, 20}));
  return 0;
}
