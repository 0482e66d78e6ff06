// Fuzzes the 27-day outlook reader on any text: the text is read or refused
// with GeomagneticForecastError, a read outlook holds at least one day, each
// at noon UTC and observed exactly when that noon has passed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/finding.h"
#include "weather/space_weather/core/geomagnetic_forecast.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const orvane::base::DateTime now = orvane::base::DateTime::utc(2024, 1, 16, 12);
  std::vector<KpPoint> points;
  try {
    points = parseKpOutlook27Day(text, now);
  } catch (const GeomagneticForecastError&) {
    return 0;
  }
  if (points.empty()) orvane::fuzz::finding("an outlook without days");
  for (const KpPoint& point : points) {
    if (point.time.hour() != 12 || point.time.minute() != 0) orvane::fuzz::finding("a day not at noon");
    if (point.observed != (point.time.millisecondsSinceEpoch() <= now.millisecondsSinceEpoch())) {
      orvane::fuzz::finding("observed does not follow the day's noon");
    }
  }
  return 0;
}
