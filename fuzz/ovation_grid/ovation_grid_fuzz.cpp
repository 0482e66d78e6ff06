// Fuzzes the OVATION grid reader on any text, read at a place taken from the
// first bytes: the grid is read or refused with AuroraDataError, and a
// reading's oval edge lies in the place's hemisphere.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/aurora/core/aurora_point_forecast.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  if (size < 2) return 0;
  const double latitude = static_cast<std::int8_t>(data[0]) * 0.75;  // about -96..95
  const double longitude = static_cast<std::int8_t>(data[1]) * 3.1;
  const nlohmann::json document =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
  if (document.is_discarded()) return 0;
  try {
    const AuroraPointForecast reading =
        parseAuroraPointForecast(document, latitude, longitude, orvane::base::DateTime::utc(2026, 1, 1));
    if (reading.ovalEdgeLatitude && (reading.northern ? *reading.ovalEdgeLatitude < 0 : *reading.ovalEdgeLatitude > 0)) {
      orvane::fuzz::finding("an oval edge in the other hemisphere");
    }
  } catch (const AuroraDataError&) {
  }
  return 0;
}
