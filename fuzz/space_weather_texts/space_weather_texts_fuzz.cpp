// Fuzzes the space-weather product readers on any text: none throws, every
// day they give has a day of year of its year, Kp values are never negative
// and the 3-day breakdown gives three days or none.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "weather/space_weather/core/eisn_sunspots.h"
#include "weather/space_weather/core/gfz_kp_series.h"
#include "weather/space_weather/core/gfz_kp_texts.h"
#include "weather/space_weather/core/noaa_geomagnetic_products.h"

namespace {

void checkDays(const std::vector<orvane::weather::GeomagneticDay>& days) {
  for (const auto& day : days) {
    if (day.dayOfYear < 1 || day.dayOfYear > 366) orvane::fuzz::finding("a day of year out of range");
    for (const auto& kp : day.kp) {
      if (kp && *kp < 0) orvane::fuzz::finding("a negative Kp kept");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string text(reinterpret_cast<const char*>(data), size);
  checkDays(parseGfzNowcast(text));
  checkDays(parseDailyGeomagneticIndices(text));
  checkDays(parseKpArchiveText(text));
  const auto breakdown = parseThreeDayForecast(text, 2026);
  if (!breakdown.empty() && breakdown.size() != 3) orvane::fuzz::finding("a breakdown of other than three days");
  for (const auto& day : breakdown) checkDays({breakdownToDay(day)});
  for (const auto& day : parseTwentySevenDayOutlook(text)) checkDays({outlookToDay(day)});
  for (const auto& day : parseFortyFiveDayForecast(text)) {
    if (day.kp < 0 || day.kp > 9) orvane::fuzz::finding("a Kp from Ap out of 0..9");
  }
  for (const auto& [key, sunspots] : parseEisn(text)) {
    if (sunspots < 0) orvane::fuzz::finding("a negative sunspot number kept");
  }
  checkDays(buildGfzRangeDays(text, text, text));
  return 0;
}
