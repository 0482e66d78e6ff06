#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "home/search/place_search_provider.h"

namespace orvane::home {

// The place providers that need the user's key, by provider id. Each trims
// the query, gives an empty list for an empty or sensitive one, waits for
// the credentials, and asks its service only when the user holds a key and
// has switched the provider on. Every failure (time-out of 8 s, network
// error, HTTP status other than 200, a status field other than success, bad
// JSON) gives an empty list; a non-empty list counts one use of the key.
// `languageTag` is the application locale's tag ("pt-BR").
inline constexpr const char* kTencentProviderId = "tencent_geocoding";
inline constexpr const char* kAmapProviderId = "amap_geocoding";
inline constexpr const char* kBaiduProviderId = "baidu_geocoding";
inline constexpr const char* kHuaweiProviderId = "huawei_site";
inline constexpr const char* kGoogleGeocodingProviderId = "google_geocoding";
inline constexpr const char* kMapboxGeocodingProviderId = "mapbox_geocoding";
inline constexpr const char* kLocationIqProviderId = "locationiq";

QCoro::Task<std::vector<PlaceResult>> tencentSearchPlaces(std::string languageTag, std::string query, int limit);
QCoro::Task<std::vector<PlaceResult>> amapSearchPlaces(std::string languageTag, std::string query, int limit);
QCoro::Task<std::vector<PlaceResult>> baiduSearchPlaces(std::string languageTag, std::string query, int limit);
QCoro::Task<std::vector<PlaceResult>> huaweiSearchPlaces(std::string languageTag, std::string query, int limit);
// These three go through the JSON fetch with relay (Google, LocationIQ) or a
// plain GET (Mapbox).
QCoro::Task<std::vector<PlaceResult>> searchGoogleGeocoding(std::string languageTag, std::string query, int limit);
QCoro::Task<std::vector<PlaceResult>> searchMapboxGeocoding(std::string languageTag, std::string query, int limit);
QCoro::Task<std::vector<PlaceResult>> searchLocationIqGeocoding(std::string languageTag, std::string query, int limit);

// The keyed providers as PlaceSearchProvider, each with its provider id, in
// the search box's order: Google, Mapbox, LocationIQ, Tencent, AMap, Baidu,
// Huawei.
using KeyPlaceProviders = std::vector<std::pair<std::string, std::shared_ptr<PlaceSearchProvider>>>;
KeyPlaceProviders keyPlaceProviders();
// The provider of one id, or null for an id that is not a keyed provider.
std::shared_ptr<PlaceSearchProvider> keyPlaceProvider(const std::string& providerId);

// The language code of a tag: its first piece ("pt-BR" gives "pt").
std::string languageCodeOf(const std::string& languageTag);
// The language code of a tag in its canonical form: deprecated codes are
// replaced by their successors ("iw-IL" gives "he"); an unknown code is kept.
std::string canonicalLanguageCodeOf(const std::string& languageTag);

}  // namespace orvane::home
