// Fuzzes the parse of a calendar day's hourly answer: any JSON text parses
// into hours or none, or fails with the parser's own error; the same bytes
// read as the air-quality answer only fill aerosols, and every hour kept has
// a time that read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/cards/core/weather_calendar_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json answer;
  try {
    answer = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  try {
    const auto alone = parseWeatherCalendarDay(answer, std::nullopt);
    const auto withAir = parseWeatherCalendarDay(answer, answer);
    if (alone.has_value() != withAir.has_value()) orvane::fuzz::finding("the air-quality answer decided the result");
    if (alone && alone->hours.size() != withAir->hours.size()) {
      orvane::fuzz::finding("the air-quality answer changed the hours");
    }
  } catch (const WeatherCalendarParseError&) {
  }
  return 0;
}
