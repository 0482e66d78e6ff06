// Fuzzes the reading of a map page's projection answer: any text gives two
// finite numbers or none, and never throws.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "map/engines/core/page_script.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto point = orvane::map::pointOfPageAnswer(text);
  if (point && (!std::isfinite(point->first) || !std::isfinite(point->second))) {
    orvane::fuzz::finding("a non-finite point");
  }
  if (point && text.find(',') == std::string_view::npos) orvane::fuzz::finding("a point without a comma");
  return 0;
}
