#pragma once

#include <string>
#include <string_view>

#include "home/search/geocoders/core/open_geocoder_rules.h"
#include "platform/core/http_client.h"

namespace orvane::home {

// The addresses of the place services are settings: each preference holds a
// base URL ("https://host", a port or path prefix allowed), blank for the
// default. Requests go to the base URL followed by the service's path.
inline constexpr const char* kPhotonBaseUrlKey = "geocoders.photon_base_url";
inline constexpr const char* kNominatimBaseUrlKey = "geocoders.nominatim_base_url";
inline constexpr const char* kSo360BaseUrlKey = "geocoders.so360_base_url";
inline constexpr const char* kTencentBaseUrlKey = "geocoders.tencent_base_url";
inline constexpr const char* kAmapBaseUrlKey = "geocoders.amap_base_url";
inline constexpr const char* kBaiduBaseUrlKey = "geocoders.baidu_base_url";
inline constexpr const char* kHuaweiBaseUrlKey = "geocoders.huawei_base_url";
inline constexpr const char* kGoogleGeocodingBaseUrlKey = "geocoders.google_base_url";
inline constexpr const char* kMapboxGeocodingBaseUrlKey = "geocoders.mapbox_base_url";
inline constexpr const char* kLocationIqBaseUrlKey = "geocoders.locationiq_base_url";
// The application's web site, named in the map search headers.
inline constexpr const char* kAppWebAddressKey = "geocoders.app_web_address";

inline constexpr const char* kDefaultPhotonBaseUrl = "https://photon.komoot.io";
inline constexpr const char* kDefaultNominatimBaseUrl = "https://nominatim.openstreetmap.org";
inline constexpr const char* kDefaultSo360BaseUrl = "https://restapi.map.so.com";
inline constexpr const char* kDefaultTencentBaseUrl = "https://apis.map.qq.com";
inline constexpr const char* kDefaultAmapBaseUrl = "https://restapi.amap.com";
inline constexpr const char* kDefaultBaiduBaseUrl = "https://api.map.baidu.com";
inline constexpr const char* kDefaultHuaweiBaseUrl = "https://siteapi.cloud.huawei.com";
inline constexpr const char* kDefaultGoogleGeocodingBaseUrl = "https://maps.googleapis.com";
inline constexpr const char* kDefaultMapboxGeocodingBaseUrl = "https://api.mapbox.com";
inline constexpr const char* kDefaultLocationIqBaseUrl = "https://us1.locationiq.com";
inline constexpr const char* kDefaultAppWebAddress = "https://orvane.app";

// The base URL stored under `key` without a trailing "/", or `fallback` when
// the setting is blank.
std::string geocoderBaseUrl(const char* key, const char* fallback);

// `baseUrl` + `path` with the parameters percent-encoded as URI components
// ("+" and "&" in a value arrive as themselves).
std::string geocoderUrl(std::string_view baseUrl, std::string_view path, const QueryParameters& parameters);

// The host part of a URL ("" when it has none), as the blocked-host list
// names hosts.
std::string urlHost(std::string_view url);

// "User-Agent" naming the application and its web site, and "Accept" JSON:
// sent to Photon and Nominatim.
platform::HttpHeaders mapSearchHeaders();

}  // namespace orvane::home
