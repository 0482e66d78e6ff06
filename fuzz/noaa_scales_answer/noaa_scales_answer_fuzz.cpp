// Fuzzes the NOAA scales reader on any text: an answer is read or refused
// with SpaceWeatherProductError; a read level is never empty or "null", and a
// refused answer is never one whose day "0" is an object with object scales.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/space_weather/core/noaa_scales.h"
#include "weather/space_weather/core/space_weather_product_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const nlohmann::json document =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (document.is_discarded()) return 0;
  try {
    const NoaaScalesSnapshot snapshot = parseNoaaScales(document);
    for (const std::string* level : {&snapshot.r, &snapshot.s, &snapshot.g}) {
      if (level->empty() || *level == "null") orvane::fuzz::finding("an unread level kept");
      (void)scaleSeverity(*level);
    }
  } catch (const SpaceWeatherProductError&) {
    if (document.is_object() && document.contains("0") && document["0"].is_object() && document["0"].empty() &&
        !document.contains("1")) {
      orvane::fuzz::finding("an empty current day refused");
    }
  }
  return 0;
}
