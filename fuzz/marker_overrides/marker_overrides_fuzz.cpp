// Fuzzes the reader of the stored marker overrides: the preference arrives
// from other devices through the settings sync. Reading fails only with the
// JSON decoder's error or std::invalid_argument, and every number it keeps
// is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "support/finding.h"
#include "user_data/offline_markers/core/marker_override.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const auto& [id, override] : markerOverridesFromJsonText(text)) {
      for (const std::optional<double>& value :
           {override.latitude, override.longitude, override.bottomElevationMeters, override.widthMeters,
            override.heightMeters, override.rotationDegrees}) {
        if (value && !std::isfinite(*value)) orvane::fuzz::finding("a kept number is not finite");
      }
    }
  } catch (const nlohmann::json::parse_error&) {
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
