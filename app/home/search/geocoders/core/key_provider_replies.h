#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "home/search/core/place_result.h"
#include "home/search/geocoders/core/open_geocoder_rules.h"

namespace orvane::home {

// Requests and answers of the place services that need the user's key.
// Points of the Chinese services come in GCJ-02 and are moved to WGS-84;
// Google, Mapbox and LocationIQ answer in WGS-84.

using PlaceEntryReader = std::function<std::optional<PlaceResult>(const nlohmann::json& entry)>;

// The list step every keyed provider shares: each map among `entries` read
// with `read`, unreadable ones and those whose title or subtitle is
// sensitive dropped, the first `limit` kept (none when `limit` is below 1).
// `entries` that is not a list gives an empty list.
std::vector<PlaceResult> readPlaceEntries(const nlohmann::json& entries, const PlaceEntryReader& read, int limit);

// Page sizes asked of the services for a wanted number of places.
int tencentPageSize(int limit);  // 1..20
int amapPageSize(int limit);     // 1..25
int baiduPageSize(int limit);    // 1..20
int huaweiPageSize(int limit);   // 1..20

// Tencent place search ("/ws/place/v1/search") and, when that finds
// nothing, its suggestions ("/ws/place/v1/suggestion").
QueryParameters tencentSearchParameters(std::string_view query, std::string_view key, int limit);
QueryParameters tencentSuggestionParameters(std::string_view query, std::string_view key, int limit);
// AMap text search ("/v5/place/text").
QueryParameters amapParameters(std::string_view query, std::string_view key, int limit);
// Baidu place search ("/place/v2/search"), asking for GCJ-02 points.
QueryParameters baiduParameters(std::string_view query, std::string_view key, int limit);
// The JSON body of Huawei's site search ("/mapApi/v1/siteService/searchByText").
std::string huaweiRequestBody(std::string_view query, std::string_view languageCode, int limit);

// The entry list of a successful answer, or none when the answer's status
// does not signal success. A missing or non-list entry field gives an empty
// list.
std::optional<nlohmann::json> tencentEntries(const nlohmann::json& answer);  // "status" the number 0, "data"
std::optional<nlohmann::json> amapEntries(const nlohmann::json& answer);     // "status" "1", "pois"
std::optional<nlohmann::json> baiduEntries(const nlohmann::json& answer);    // "status" "0", "results"
std::optional<nlohmann::json> huaweiEntries(const nlohmann::json& answer);   // "returnCode" "0", "sites"

std::optional<PlaceResult> tencentPlaceResult(const nlohmann::json& entry);
std::optional<PlaceResult> amapPlaceResult(const nlohmann::json& entry);
std::optional<PlaceResult> baiduPlaceResult(const nlohmann::json& entry);
std::optional<PlaceResult> huaweiPlaceResult(const nlohmann::json& entry);
// One entry of a Google geocoding answer's "results".
std::optional<PlaceResult> googlePlaceResult(const nlohmann::json& entry);
// One entry of a Mapbox geocoding answer's "features".
std::optional<PlaceResult> mapboxPlaceResult(const nlohmann::json& feature);

}  // namespace orvane::home
