#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/zone_rules.h"
#include "planning/summits/core/cloud_sea_forecast.h"
#include "planning/summits/core/cloud_sea_summit.h"

namespace orvane::planning {

// Preference key of the forecast service's base address (scheme and host),
// blank for the default.
inline constexpr const char* kCloudSeaForecastBaseUrlKey = "cloud_sea.forecast_base_url";
inline constexpr const char* kDefaultCloudSeaForecastBaseUrl = "https://api.open-meteo.com";
// The card cache kind and network log source of the forecast.
inline constexpr const char* kCloudSeaCacheKind = "cloud_sea";

// A summit's forecast with where it came from.
struct CloudSeaForecastFetch {
  CloudSeaForecast forecast;
  bool fromCache = false;  // a stored answer stood in for a failed request
  std::optional<base::DateTime> fetchedAt{};
};

// The IANA zone name at the summit by the offline lookup; "UTC" where it fails.
std::string summitTimeZoneName(const CloudSeaSummit& summit);
// The zone of that name in the system's database; none (UTC) for an unknown name.
std::shared_ptr<const base::IanaZone> cloudSeaZone(const std::string& zoneName);

// The forecast service's address for seven days of hourly weather at the summit.
std::string cloudSeaForecastUrl(const CloudSeaSummit& summit, const std::string& zoneName);

// Seven days of scored hours at the summit, through the card cache (30
// minutes; none with `force`). A 404 fails as CloudSeaForecastError(format,
// "not found"); a failed request without a stored answer with its own error,
// else "cloud sea forecast failed"; an answer that is no JSON or cannot be
// read is not kept: the stored answer stands in for it (fromCache), and
// without one it fails with CloudSeaForecastError.
QCoro::Task<CloudSeaForecastFetch> fetchCloudSeaForecast(CloudSeaSummit summit, bool force);

}  // namespace orvane::planning
