// Fuzzes the reading of the open sensor-size CSV (parseSensorCsv): any text
// gives bodies with a maker, a model and sizes above 0, and a reason for each
// line it skips; nothing may escape.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "camera/remote/core/sensor_database_parsing.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto parse = orvane::camera::parseSensorCsv(text);
    for (const auto& spec : parse.specs) {
      if (!spec.maker || spec.maker->empty() || spec.name.empty()) orvane::fuzz::finding("a body without maker or model");
      if (!(spec.widthMm > 0) || !(spec.heightMm > 0) || !std::isfinite(spec.widthMm) || !std::isfinite(spec.heightMm)) {
        orvane::fuzz::finding("a body with a size that is no finite number above 0");
      }
      if (spec.megapixels && !(*spec.megapixels > 0)) orvane::fuzz::finding("megapixels kept that are not above 0");
    }
    for (const auto& skipped : parse.skipped) {
      if (skipped.reason.empty()) orvane::fuzz::finding("a line skipped without a reason");
    }
    orvane::camera::dedupeSensors(parse.specs);
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseSensorCsv threw: ") + error.what());
  }
  return 0;
}
