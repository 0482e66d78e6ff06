#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// One answer of the marine forecast model at the sea cell nearest a place.
// Each list holds only the hours at which the answer has a value for it, in
// the answer's time order.
struct MarineModelForecast {
  double latitude = 0;   // of the sea cell the service chose, degrees
  double longitude = 0;
  std::vector<TidePoint> seaLevel{};            // relative to mean sea level, in `unit`
  std::vector<TidePoint> waveHeight{};          // metres
  std::vector<TidePoint> swellWaveHeight{};     // metres
  std::vector<TidePoint> swellWaveDirection{};  // degrees
  std::vector<TidePoint> swellWavePeriod{};     // seconds
  std::vector<TideExtreme> extremes{};          // found in seaLevel
  std::string unit = "m";
};

// A local date-time text without a zone ("2025-03-01T00:00") and the
// answer's "utc_offset_seconds" (a number, else 0) as a UTC instant; none
// when the text cannot be read.
std::optional<base::DateTime> parseMarineLocalTime(std::string_view text, const nlohmann::json& offset);

// High and low waters of an hourly sea level: a point not below the one
// before and above the one after is a high water (the mirror a low water);
// one of the same kind as the last found less than 150 minutes from it is
// left out.
std::vector<TideExtreme> findMarineExtremes(const std::vector<TidePoint>& seaLevel);

// Reads the answer of the marine API. Throws TideReadError naming it when
// "hourly", its "time" list, "latitude" or "longitude" is missing, a time is
// no text or a value is neither a number nor null.
MarineModelForecast readMarineModelForecast(const nlohmann::json& answer);

}  // namespace orvane::weather
