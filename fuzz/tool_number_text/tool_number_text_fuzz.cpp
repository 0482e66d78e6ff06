// Fuzzes the reading of numbers typed into the exposure tool pages (the
// hyperlapse distance and the custom cadence entries). Any text gives a
// number above 0 that is finite, or none; a number read back from its plain
// text is the same number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "planning/exposure/core/hyperlapse_plan.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = orvane::planning::parsePositiveNumber(text);
  if (!value) return 0;
  if (!(*value > 0) || !std::isfinite(*value)) orvane::fuzz::finding("a number that is not finite and above 0");
  const auto again = orvane::planning::parsePositiveNumber(orvane::planning::formatPlainNumber(*value));
  if (!again || *again != *value) orvane::fuzz::finding("a plain number text that does not read back");
  return 0;
}
