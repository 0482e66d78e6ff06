// Fuzzes the shared-link field readers: parameters split without throwing,
// and a point read from a value lies within ±90 and ±180.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "user_data/coordinates/core/coordinate_text.h"
#include "user_data/coordinates/core/shared_link_fields.h"

// Splits the input into named parameters and reads every value as a point with a height, whatever
// its name. No exception is caught here, so one thrown by a reader ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const LinkParameters parameters = splitLinkParameters(text);
  const auto fallback = [](std::string_view value) -> std::optional<LinkPoint> {
    const auto point = parseCoordinatePoint(value);
    if (!point) return std::nullopt;
    return LinkPoint{point->latitude, point->longitude};
  };
  for (const auto& [name, value] : parameters) {
    const auto [point, height] = readPointWithHeight(fallback, value);
    // Negated comparisons also catch NaN, which a plain "> 90" test would let through; exactly 90
    // and 180 pass.
    if (point && (!(std::abs(point->latitude) <= 90) || !(std::abs(point->longitude) <= 180))) {
      orvane::fuzz::finding("a link point out of range");
    }
    if (height && !std::isfinite(*height)) orvane::fuzz::finding("a height that is not finite");
  }
  (void)firstNonBlankValue(parameters, {"ca", "cam", "camera"});
  // The result is dropped: this call only has to return without a fault.
  return 0;
}
