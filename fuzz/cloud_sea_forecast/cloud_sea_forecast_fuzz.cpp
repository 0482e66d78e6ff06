// Fuzzes the reading of the forecast service's hourly answer for a cloud-sea
// summit (parseCloudSeaForecast) and the sun-event search over its hours: any
// JSON reads as at least one hour with scores in 0..1, or fails with
// CloudSeaForecastError; nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "planning/summits/core/cloud_sea_forecast.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto answer = orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (answer.is_discarded()) return 0;
  orvane::planning::CloudSeaSummit summit;
  summit.latitude = 46.5;
  summit.longitude = 8.0;
  summit.viewElevationM = 2000;
  try {
    const auto forecast = orvane::planning::parseCloudSeaForecast(summit, answer, "UTC", nullptr);
    if (forecast.hours.empty()) orvane::fuzz::finding("a forecast without hours was read");
    for (const auto& hour : forecast.hours) {
      for (const double score : {hour.deckFactor, hour.upperSkyFactor, hour.calmFactor, hour.score}) {
        if (!(score >= 0 && score <= 1) && score == score) orvane::fuzz::finding("a score outside 0..1");
      }
    }
    (void)orvane::planning::findSunEventInSamples(forecast.hours, true);
  } catch (const orvane::planning::CloudSeaForecastError&) {
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseCloudSeaForecast threw another error: ") + error.what());
  }
  return 0;
}
