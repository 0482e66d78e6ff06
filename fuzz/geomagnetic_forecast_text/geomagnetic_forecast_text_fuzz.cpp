// Fuzzes the 3-day geomagnetic forecast reader on any text: the text is read
// or refused with GeomagneticForecastError, and a read forecast holds the
// probabilities as written (never negative).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/finding.h"
#include "weather/space_weather/core/geomagnetic_forecast.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  GeomagneticForecast forecast;
  try {
    forecast = parseGeomagneticForecast(text, orvane::base::DateTime::local(2024, 1, 15, 12));
  } catch (const GeomagneticForecastError&) {
    return 0;
  }
  for (const auto* row : {&forecast.active, &forecast.minorStorm, &forecast.moderateStorm, &forecast.strongExtremeStorm}) {
    for (const int percent : *row) {
      if (percent < 0) orvane::fuzz::finding("a negative probability");
    }
  }
  return 0;
}
