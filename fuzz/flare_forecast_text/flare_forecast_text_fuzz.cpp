// Fuzzes the reader of the 3-day forecast text: any bytes give no table or
// day columns whose percentages are not negative.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "weather/sun_imagery/core/flare_forecast.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto days = readFlareForecastDays(text, orvane::base::DateTime::utc(2024, 12, 30, 12));
  if (!days) return 0;
  if (days->empty()) orvane::fuzz::finding("a table without days");
  for (const FlareForecastDay& day : *days) {
    if ((day.r1r2Percent && *day.r1r2Percent < 0) || (day.r3Percent && *day.r3Percent < 0)) {
      orvane::fuzz::finding("a negative percentage");
    }
  }
  (void)forecastDayDate(text, orvane::base::DateTime::utc(2024, 12, 30, 12));
  return 0;
}
