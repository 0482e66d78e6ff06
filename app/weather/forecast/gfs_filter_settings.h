#pragma once

#include <string>

namespace orvane::weather {

// The preference that names the server of the GFS filter requests (scheme
// and host, such as a local server); unset: the NOMADS server.
inline constexpr const char* kGfsFilterBaseUrlKey = "weather.gfs_filter_base_url";

// The scheme and host the GFS filter requests go to now, without a trailing slash.
std::string gfsFilterBase();

}  // namespace orvane::weather
