/*
 * Builds the requests for the keyed place services and turns their answers into PlaceResult
 * values. For the Chinese services an Entries function first checks the answer's status and takes
 * out the list; readPlaceEntries then runs a PlaceResult reader over a list, filters it and cuts
 * it to the wanted number. Google and Mapbox have just an entry reader here. The readers
 * themselves do not look for sensitive names, so a result obtained without readPlaceEntries is
 * unfiltered. Points from the Chinese services are shifted from GCJ-02 to WGS-84 inside the
 * readers, so results must not be converted again.
 */
#include "home/search/geocoders/core/key_provider_replies.h"

#include <algorithm>

#include "common/geo/map_datum.h"
#include "home/search/core/sensitive_place_text.h"
#include "home/search/geocoders/core/geocoder_fields.h"

namespace orvane::home {
namespace {

// NaN fails these comparisons and infinity exceeds the bounds, so neither needs a test of its own.
bool inRange(double latitude, double longitude) {
  return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
}

// "lat" and "lng" of the entry's "location" map.
std::optional<common::GeoPoint> locationMapPoint(const nlohmann::json& entry, bool rangeChecked) {
  const auto location = entry.find("location");
  if (location == entry.end() || !location->is_object()) return std::nullopt;
  const std::optional<double> latitude = numberField(*location, "lat");
  const std::optional<double> longitude = numberField(*location, "lng");
  if (!latitude || !longitude) return std::nullopt;
  // The check works on the point as the service sent it, before a conversion to WGS-84.
  if (rangeChecked && !inRange(*latitude, *longitude)) return std::nullopt;
  return common::GeoPoint{*latitude, *longitude};
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    // The separator depends on the text so far, not on a part's index; callers pass pieces that
    // are already free of empty ones.
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

std::optional<nlohmann::json> entryList(const nlohmann::json& answer, std::string_view key) {
  const auto entries = answer.find(key);
  // A successful answer without a list means nothing was found, not a failure, so it gives an
  // empty list. This function never returns none; the optional type matches the Entries functions
  // that pass its value on.
  if (entries == answer.end() || !entries->is_array()) return nlohmann::json::array();
  return *entries;
}

// A Chinese service's entry with a name, a GCJ-02 point and a region line.
PlaceResult chineseServiceResult(std::string name, const common::GeoPoint& gcj, const std::string& region,
                                 const nlohmann::json& entry) {
  return PlaceResult{.title = std::move(name),
                     .subtitle = regionAddressSubtitle(region, nonEmptyTextField(entry, "address"), true),
                     .countryCode = "CN",
                     .point = common::gcj02ToWgs84(gcj)};
}

}  // namespace

std::vector<PlaceResult> readPlaceEntries(const nlohmann::json& entries, const PlaceEntryReader& read, int limit) {
  std::vector<PlaceResult> results;
  // The cast to size_t below relies on a limit of at least 1: a negative one would turn into a
  // huge number and the loop would not stop early.
  if (limit < 1 || !entries.is_array()) return results;
  for (const nlohmann::json& entry : entries) {
    if (!entry.is_object()) continue;
    std::optional<PlaceResult> result = read(entry);
    if (!result) continue;
    // Filtering comes before counting, so a dropped entry does not use up the limit: with limit 2
    // and the first of three entries dropped, the second and third are returned.
    if (isSensitivePlaceText(result->title) || isSensitivePlaceText(result->subtitle.value_or(""))) continue;
    results.push_back(std::move(*result));
    if (results.size() >= static_cast<std::size_t>(limit)) break;
  }
  return results;
}

// A wanted number outside the range is moved to its nearest end: 0 asks for 1 place, and 50 asks
// for 20 here but 25 from AMap. The exact limit is applied later by readPlaceEntries.
int tencentPageSize(int limit) { return std::clamp(limit, 1, 20); }
int amapPageSize(int limit) { return std::clamp(limit, 1, 25); }
int baiduPageSize(int limit) { return std::clamp(limit, 1, 20); }
int huaweiPageSize(int limit) { return std::clamp(limit, 1, 20); }

QueryParameters tencentSearchParameters(std::string_view query, std::string_view key, int limit) {
  return {{"key", std::string(key)},
          {"keyword", std::string(query)},
          {"boundary", "region(全国)"},
          {"page_size", std::to_string(tencentPageSize(limit))},
          {"page_index", "1"}};
}

QueryParameters tencentSuggestionParameters(std::string_view query, std::string_view key, int limit) {
  return {{"key", std::string(key)},
          {"keyword", std::string(query)},
          {"region", "中国"},
          {"region_fix", "0"},
          {"page_size", std::to_string(tencentPageSize(limit))}};
}

QueryParameters amapParameters(std::string_view query, std::string_view key, int limit) {
  return {{"key", std::string(key)},
          {"keywords", std::string(query)},
          {"page_size", std::to_string(amapPageSize(limit))},
          {"page_num", "1"}};
}

QueryParameters baiduParameters(std::string_view query, std::string_view key, int limit) {
  // Baidu counts pages from 0, so "0" asks for the first page where the other requests send 1. The
  // coordinate type is named because Baidu otherwise answers in its own BD-09 system, and
  // baiduPlaceResult converts from GCJ-02.
  return {{"query", std::string(query)},
          {"region", "全国"},
          {"city_limit", "false"},
          {"ret_coordtype", "gcj02ll"},
          {"output", "json"},
          {"scope", "1"},
          {"page_size", std::to_string(baiduPageSize(limit))},
          {"page_num", "0"},
          {"ak", std::string(key)}};
}

std::string huaweiRequestBody(std::string_view query, std::string_view languageCode, int limit) {
  // ordered_json keeps the members in the order written here, while plain json would sort them by
  // name. Page size and index go out as numbers, not as texts like the query parameters above.
  const nlohmann::ordered_json body{{"query", std::string(query)},
                                    {"countryCode", "CN"},
                                    {"language", std::string(languageCode)},
                                    {"pageSize", huaweiPageSize(limit)},
                                    {"pageIndex", 1}};
  return body.dump();
}

std::optional<nlohmann::json> tencentEntries(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  const auto status = answer.find("status");
  // Stricter than the other services' checks: the text "0" is refused here, while trimmedField
  // below accepts a status as number or text.
  if (status == answer.end() || !status->is_number() || status->get<double>() != 0) return std::nullopt;
  return entryList(answer, "data");
}

std::optional<nlohmann::json> amapEntries(const nlohmann::json& answer) {
  // AMap signals success with 1, whereas the other three use 0.
  if (!answer.is_object() || trimmedField(answer, "status") != "1") return std::nullopt;
  return entryList(answer, "pois");
}

std::optional<nlohmann::json> baiduEntries(const nlohmann::json& answer) {
  if (!answer.is_object() || trimmedField(answer, "status") != "0") return std::nullopt;
  return entryList(answer, "results");
}

std::optional<nlohmann::json> huaweiEntries(const nlohmann::json& answer) {
  if (!answer.is_object() || trimmedField(answer, "returnCode") != "0") return std::nullopt;
  return entryList(answer, "sites");
}

std::optional<PlaceResult> tencentPlaceResult(const nlohmann::json& entry) {
  const std::optional<common::GeoPoint> gcj = locationMapPoint(entry, false);
  if (!gcj) return std::nullopt;
  std::optional<std::string> title = nonEmptyTextField(entry, "title");
  if (!title) return std::nullopt;
  const nlohmann::json& adInfo = mapField(entry, "ad_info");
  auto regionPart = [&](std::string_view key) {
    // The region may stand on the entry itself or inside "ad_info". The choice is made for each
    // part on its own, so a province from the entry can combine with a city from "ad_info".
    std::optional<std::string> own = nonEmptyTextField(entry, key);
    return own ? own : nonEmptyTextField(adInfo, key);
  };
  const std::string region = joinDistinctParts({regionPart("province"), regionPart("city"), regionPart("district")});
  // The false flag keeps an address that equals the region, unlike chineseServiceResult, which
  // drops it.
  return PlaceResult{.title = std::move(*title),
                     .subtitle = regionAddressSubtitle(region, nonEmptyTextField(entry, "address"), false),
                     .countryCode = "CN",
                     .point = common::gcj02ToWgs84(*gcj)};
}

std::optional<PlaceResult> amapPlaceResult(const nlohmann::json& entry) {
  std::optional<std::string> name = nonEmptyTextField(entry, "name");
  const std::optional<std::string> location = nonEmptyTextField(entry, "location");
  if (!name || !location) return std::nullopt;
  const std::size_t comma = location->find(',');
  // Exactly one comma is required; "116.39,39.90,5" gives none.
  if (comma == std::string::npos || location->find(',', comma + 1) != std::string::npos) return std::nullopt;
  // Longitude comes first. Each half is wrapped as a JSON text so that numberOfValue trims and
  // parses it: "116.39, 39.90" gives longitude 116.39 and latitude 39.90. A swapped pair would put
  // 116.39 in the latitude and fail the range check.
  const std::optional<double> longitude = numberOfValue(nlohmann::json(location->substr(0, comma)));
  const std::optional<double> latitude = numberOfValue(nlohmann::json(location->substr(comma + 1)));
  if (!latitude || !longitude || !inRange(*latitude, *longitude)) return std::nullopt;
  // The parts run from province down to district, the order of a Chinese address, and a city
  // repeating its province's name appears once.
  const std::string region = joinDistinctParts(
      {nonEmptyTextField(entry, "pname"), nonEmptyTextField(entry, "cityname"), nonEmptyTextField(entry, "adname")});
  return chineseServiceResult(std::move(*name), {*latitude, *longitude}, region, entry);
}

std::optional<PlaceResult> baiduPlaceResult(const nlohmann::json& entry) {
  std::optional<std::string> name = nonEmptyTextField(entry, "name");
  if (!name) return std::nullopt;
  const std::optional<common::GeoPoint> gcj = locationMapPoint(entry, true);
  if (!gcj) return std::nullopt;
  const std::string region = joinDistinctParts(
      {nonEmptyTextField(entry, "province"), nonEmptyTextField(entry, "city"), nonEmptyTextField(entry, "area")});
  return chineseServiceResult(std::move(*name), *gcj, region, entry);
}

std::optional<PlaceResult> huaweiPlaceResult(const nlohmann::json& entry) {
  std::optional<std::string> name = nonEmptyTextField(entry, "name");
  if (!name) return std::nullopt;
  const std::optional<common::GeoPoint> gcj = locationMapPoint(entry, true);
  if (!gcj) return std::nullopt;
  // Huawei sends a finished address line, so no region is put together. The country comes from the
  // nested "address" map instead of a fixed "CN" and may be none.
  return PlaceResult{.title = std::move(*name),
                     .subtitle = nonEmptyTextField(entry, "formatAddress"),
                     .countryCode = nonEmptyTextField(mapField(entry, "address"), "countryCode"),
                     .point = common::gcj02ToWgs84(*gcj)};
}

std::optional<PlaceResult> googlePlaceResult(const nlohmann::json& entry) {
  std::optional<common::GeoPoint> point = locationMapPoint(entry, false);
  // A point directly on the entry wins; otherwise the "location" inside "geometry" is used. A
  // missing "geometry" becomes an empty map and so gives no point.
  if (!point) point = locationMapPoint(mapField(entry, "geometry"), false);
  if (!point) return std::nullopt;
  const std::string formatted = trimmedField(entry, "formatted_address");
  if (formatted.empty()) return std::nullopt;
  const std::vector<std::string> parts = splitTrimmed(formatted, ',');
  std::optional<std::string> subtitle;
  if (parts.size() >= 2) {
    // The first part is the title, so at most four more follow: "A, B, C, D, E, F" gives "B, C, D,
    // E". The min keeps the end iterator inside a shorter list.
    subtitle = joined({parts.begin() + 1, parts.begin() + std::min<std::size_t>(parts.size(), 5)}, ", ");
  }
  std::optional<std::string> countryCode;
  if (const auto components = entry.find("address_components");
      components != entry.end() && components->is_array()) {
    for (const nlohmann::json& component : *components) {
      if (!component.is_object()) continue;
      const auto types = component.find("types");
      if (types == component.end() || !types->is_array()) continue;
      // A component can have several types, so the whole list is searched. A country component
      // without a usable "short_name" does not end the search.
      if (std::find(types->begin(), types->end(), nlohmann::json("country")) == types->end()) continue;
      if (std::optional<std::string> code = nonEmptyTextField(component, "short_name")) {
        countryCode = std::move(code);
        break;
      }
    }
  }
  // `parts` is empty when the address consists of commas alone, and front() would then be
  // undefined behaviour.
  return PlaceResult{.title = parts.empty() ? formatted : parts.front(),
                     .subtitle = std::move(subtitle),
                     .countryCode = std::move(countryCode),
                     .point = *point};
}

std::optional<PlaceResult> mapboxPlaceResult(const nlohmann::json& feature) {
  const auto center = feature.find("center");
  if (center == feature.end() || !center->is_array() || center->size() < 2) return std::nullopt;
  // Mapbox puts longitude before latitude.
  const std::optional<double> longitude = numberOfValue((*center)[0]);
  const std::optional<double> latitude = numberOfValue((*center)[1]);
  if (!latitude || !longitude) return std::nullopt;
  const std::string text = trimmedField(feature, "text");
  const std::string placeName = trimmedField(feature, "place_name");
  if (text.empty() && placeName.empty()) return std::nullopt;
  std::optional<std::string> subtitle;
  if (!placeName.empty() && placeName != text) {
    std::vector<std::string> pieces;
    for (std::string& piece : splitTrimmed(placeName, ',')) {
      // The title is removed wherever it stands, and the four pieces are counted after that:
      // "Paris" with "Paris, Île-de-France, France" gives the subtitle "Île-de-France, France".
      if (piece == text) continue;
      pieces.push_back(std::move(piece));
      if (pieces.size() == 4) break;
    }
    if (!pieces.empty()) subtitle = joined(pieces, ", ");
  }
  return PlaceResult{.title = text.empty() ? placeName : text,
                     .subtitle = std::move(subtitle),
                     .countryCode = std::nullopt,
                     .point = {*latitude, *longitude}};
}

}  // namespace orvane::home
