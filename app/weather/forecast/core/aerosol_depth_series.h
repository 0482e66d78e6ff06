#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/forecast_request_urls.h"

namespace orvane::weather {

// The aerosol optical depth of a place by hour, as the air-quality service
// answered it: the hours (UTC) and the depth of each (none where null).
struct AerosolHours {
  std::vector<base::DateTime> hours;
  std::vector<std::optional<double>> depth;

  friend bool operator==(const AerosolHours&, const AerosolHours&) = default;
};

// The series kept for the sky: its hours, the place key it belongs to and
// when it was fetched.
struct AerosolDepthSeries {
  AerosolHours values;
  std::string placeKey;
  base::DateTime fetchedAt;
};

// round(latitude x 20) "_" round(longitude x 20), halves away from zero:
// places of one 0.05-degree cell share one series.
std::string aerosolPlaceKey(double latitude, double longitude);

// The air-quality request of the depth (three decimals) over yesterday and
// the next five days, in UTC, with the service-key suffix.
std::string aerosolDepthUrl(const ForecastRequestContext& context, double latitude, double longitude);

// The hours of an answer object: "hourly"."time" texts read as UTC and
// "hourly"."aerosol_optical_depth" numbers (a missing value, a null or
// another type is none). None without a list of readable times.
std::optional<AerosolHours> parseAerosolHours(const nlohmann::json& answer);

}  // namespace orvane::weather
