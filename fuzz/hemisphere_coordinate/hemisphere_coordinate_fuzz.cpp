// Fuzzes the reading of typed coordinates (parseHemisphereCoordinate) and of
// single coordinate numbers (parseCoordinateNumber) on the same text. A pair
// must come back in range; a number that does not read must raise
// CoordinateFormatError and nothing else.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "user_data/coordinates/core/coordinate_number.h"
#include "user_data/coordinates/core/hemisphere_coordinate_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto point = parseHemisphereCoordinate(text)) {
    if (!(std::abs(point->latitude) <= 90) || !(std::abs(point->longitude) <= 180)) {
      orvane::fuzz::finding("a coordinate out of range");
    }
  }
  try {
    if (!std::isfinite(parseCoordinateNumber(text))) orvane::fuzz::finding("a number that is not finite");
  } catch (const CoordinateFormatError&) {
  }
  return 0;
}
