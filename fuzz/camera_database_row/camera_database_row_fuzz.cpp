// Fuzzes the reading of the backend's camera table rows (parseBackendSensor):
// any JSON either reads as a body with a maker, a model and sizes above 0, or
// as nothing; nothing may escape.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "camera/remote/core/sensor_database_parsing.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto value = orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (value.is_discarded()) return 0;
  try {
    const auto rows = value.is_object() && value.contains("results") && value["results"].is_array()
                          ? value["results"]
                          : nlohmann::json::array({value});
    for (const auto& row : rows) {
      const auto spec = orvane::camera::parseBackendSensor(row);
      if (!spec) continue;
      if (!spec->maker || spec->maker->empty() || spec->name.empty()) orvane::fuzz::finding("a body without maker or model");
      if (!(spec->widthMm > 0) || !(spec->heightMm > 0) || !std::isfinite(spec->widthMm)) {
        orvane::fuzz::finding("a body with a size that is no finite number above 0");
      }
      if (spec->megapixels && !(*spec->megapixels > 0)) orvane::fuzz::finding("megapixels kept that are not above 0");
    }
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseBackendSensor threw: ") + error.what());
  }
  return 0;
}
