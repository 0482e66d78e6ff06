// Fuzzes the walk over a Sony body's all-properties data phase. Any bytes give
// a property set or none without reading past the end; every set it gives
// holds at least one current value.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "camera/sony/core/sony_all_properties.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto set = orvane::camera::parseSonyAllProperties(std::span<const std::uint8_t>(data, size),
                                                          [](const std::string&) {});
  if (set && set->currentValues.empty()) orvane::fuzz::finding("a property set without current values");
  if (set) {
    (void)set->allowedApertures();
    (void)set->allowedShutterSpeeds();
  }
  return 0;
}
