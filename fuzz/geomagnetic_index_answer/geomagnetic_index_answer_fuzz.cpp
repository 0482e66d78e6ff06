// Fuzzes the Dst and Hp30 readers on any text: an answer is read or refused
// with SpaceWeatherProductError; a series is ascending, and Hp30 holds no
// negative value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/space_weather/core/geomagnetic_index_series.h"
#include "weather/space_weather/core/space_weather_product_error.h"

namespace {

using namespace orvane::weather;

void checkAscending(const std::vector<TimedValue>& series) {
  for (std::size_t i = 1; i < series.size(); ++i) {
    if (series[i].time.isBefore(series[i - 1].time)) orvane::fuzz::finding("samples out of order");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json document =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (document.is_discarded()) return 0;
  try {
    checkAscending(parseDstSeries(document));
  } catch (const SpaceWeatherProductError&) {
  }
  try {
    const std::vector<TimedValue> hp30 = parseHp30Series(document);
    checkAscending(hp30);
    for (const TimedValue& sample : hp30) {
      if (sample.value < 0) orvane::fuzz::finding("a negative Hp30 kept");
    }
  } catch (const SpaceWeatherProductError&) {
    if (!document.is_object()) return 0;
  }
  return 0;
}
