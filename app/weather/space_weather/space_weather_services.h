#pragma once

#include <string>
#include <string_view>

namespace orvane::weather {

// Preference keys of the space-weather services' addresses. Each defaults to
// the public service; a deployment or a test points it elsewhere.
// The GFZ Kp index service ("/app/json/", "/app/files/Kp_ap_nowcast.txt").
inline constexpr const char* kGfzKpBaseUrlKey = "space_weather.gfz_kp_base_url";
inline constexpr const char* kDefaultGfzKpBaseUrl = "https://kp.gfz-potsdam.de";
// The NOAA SWPC service: one address for its JSON, text and animation
// products ("/products/...", "/json/...", "/text/...").
inline constexpr const char* kSwpcBaseUrlKey = "space_weather.swpc_base_url";
inline constexpr const char* kDefaultSwpcBaseUrl = "https://services.swpc.noaa.gov";
// SIDC sunspot numbers ("/SILSO/DATA/EISN/EISN_current.txt").
inline constexpr const char* kSidcBaseUrlKey = "space_weather.sidc_base_url";
inline constexpr const char* kDefaultSidcBaseUrl = "https://www.sidc.be";

// The address under `key`, else `fallback`; one trailing "/" is dropped.
std::string spaceWeatherServiceAddress(const char* key, const char* fallback);

// The URL of a SWPC product: the service's address followed by `path`
// ("/products/noaa-scales.json").
std::string swpcProductUrl(std::string_view path);

}  // namespace orvane::weather
