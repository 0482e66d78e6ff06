// Fuzzes the SWPC alerts reader on any text: an answer is read or refused
// with SpaceWeatherProductError; a list of objects always reads, one alert
// per object, with trimmed single-line headlines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/space_weather/core/space_weather_product_error.h"
#include "weather/space_weather/core/swpc_alerts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const nlohmann::json document =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (document.is_discarded()) return 0;
  try {
    const std::vector<SpaceWeatherAlert> alerts = parseSwpcAlerts(document);
    if (alerts.size() != document.size()) orvane::fuzz::finding("alerts lost or added");
    for (const SpaceWeatherAlert& alert : alerts) {
      if (alert.headline.find('\n') != std::string::npos) orvane::fuzz::finding("a headline of several lines");
      if (!alert.headline.empty() && (alert.headline.front() == ' ' || alert.headline.back() == ' ')) {
        orvane::fuzz::finding("an untrimmed headline");
      }
    }
  } catch (const SpaceWeatherProductError&) {
    bool allObjects = document.is_array();
    if (allObjects) {
      for (const auto& element : document) allObjects = allObjects && element.is_object();
    }
    if (allObjects) orvane::fuzz::finding("a list of objects refused");
  }
  return 0;
}
