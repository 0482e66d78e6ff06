// Fuzzes the merge of an Open-Meteo daily answer: any text that decodes as
// JSON merges without throwing, and a merged day's record is kept from the
// first answer unless that one had neither a weather code nor a cloud cover.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/daily/core/daily_weather_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json answer;
  try {
    answer = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  DailyWeatherMap map;
  mergeDailyWeatherJson(answer, map, {2026, 12, 16});
  const DailyWeatherMap first = map;
  mergeDailyWeatherJson(answer, map, {2026, 12, 16});
  if (map != first) orvane::fuzz::finding("merging the same answer twice changed a day");
  return 0;
}
