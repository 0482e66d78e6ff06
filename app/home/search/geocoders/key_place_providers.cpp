#include "home/search/geocoders/key_place_providers.h"

#include <QString>
#include <QUrl>
#include <exception>
#include <optional>
#include <utility>

#include "base/text_trim.h"
#include "common/net/geo_host_fallback.h"
#include "home/search/core/sensitive_place_text.h"
#include "home/search/geocoders/core/key_provider_replies.h"
#include "home/search/geocoders/core/open_geocoder_replies.h"
#include "home/search/geocoders/geocoder_hosts.h"
#include "home/search/geocoders/ports.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::home {
namespace {

constexpr std::chrono::milliseconds kKeyProviderTimeout{8000};

void logFailure(const std::string& providerId) {
  platform::logLine("[geocoder] " + providerId + " search failed: " +
                    platform::describeError(std::current_exception()));
}

// The user's key when the query may be asked and the provider is switched
// on with a key; none otherwise.
QCoro::Task<std::optional<std::string>> usableKey(std::string providerId, const std::string& query) {
  if (query.empty() || isSensitivePlaceText(query)) co_return std::nullopt;
  const GeocoderCredentialsPort credentials = geocoderCredentialsPort.get();
  if (credentials.loadProviderCredentials) {
    QCoro::Task<> loading = credentials.loadProviderCredentials();
    co_await std::move(loading);
  }
  if (!credentials.providerEnabledFlag || !credentials.providerEnabledFlag(providerId)) co_return std::nullopt;
  std::string key = credentials.credentialFor ? credentials.credentialFor(providerId) : std::string();
  if (key.empty()) co_return std::nullopt;
  co_return key;
}

void recordUse(const std::string& providerId, const std::vector<PlaceResult>& results) {
  if (results.empty()) return;
  if (const auto& record = geocoderCredentialsPort.get().recordProviderUsage) record(providerId, 1);
}

// The decoded answer of a request, or none for a status other than 200.
// Network failures and bad JSON throw.
QCoro::Task<std::optional<nlohmann::json>> fetchAnswer(platform::HttpRequest request, std::string source) {
  request.timeout = kKeyProviderTimeout;
  const platform::HttpClient http;
  auto sending = http.send(std::move(request));
  const platform::HttpResponse response = co_await std::move(sending);
  if (response.status != 200) {
    platform::logLine("[geocoder] " + source + " answered HTTP " + std::to_string(response.status));
    co_return std::nullopt;
  }
  co_return decodeGeocoderReply(response.body, source);
}

QCoro::Task<std::vector<PlaceResult>> askWithGet(std::string url, std::string source,
                                                 std::optional<nlohmann::json> (*entriesOf)(const nlohmann::json&),
                                                 std::optional<PlaceResult> (*read)(const nlohmann::json&),
                                                 int limit) {
  platform::HttpRequest request{.method = "GET", .url = std::move(url)};
  auto fetching = fetchAnswer(std::move(request), source);
  const std::optional<nlohmann::json> answer = co_await std::move(fetching);
  if (!answer) co_return std::vector<PlaceResult>{};
  const std::optional<nlohmann::json> entries = entriesOf(*answer);
  if (!entries) co_return std::vector<PlaceResult>{};
  co_return readPlaceEntries(*entries, read, limit);
}

std::string trimmed(const std::string& text) { return std::string(base::trimmedText(text)); }

}  // namespace

std::string languageCodeOf(const std::string& languageTag) {
  return languageTag.substr(0, languageTag.find_first_of("-_"));
}

QCoro::Task<std::vector<PlaceResult>> tencentSearchPlaces(std::string, std::string query, int limit) {
  const std::string id = kTencentProviderId;
  query = trimmed(query);
  try {
    auto keyLookup = usableKey(id, query);
    const std::optional<std::string> key = co_await std::move(keyLookup);
    if (!key) co_return std::vector<PlaceResult>{};
    const std::string base = geocoderBaseUrl(kTencentBaseUrlKey, kDefaultTencentBaseUrl);
    std::vector<PlaceResult> results;
    try {
      std::string url = geocoderUrl(base, "/ws/place/v1/search", tencentSearchParameters(query, *key, limit));
      auto search = askWithGet(std::move(url), "Tencent place search", tencentEntries, tencentPlaceResult, limit);
      results = co_await std::move(search);
    } catch (...) {
      logFailure(id);
    }
    // The suggestion service finds places the search misses.
    if (results.empty()) {
      std::string url = geocoderUrl(base, "/ws/place/v1/suggestion", tencentSuggestionParameters(query, *key, limit));
      auto search = askWithGet(std::move(url), "Tencent suggestion", tencentEntries, tencentPlaceResult, limit);
      results = co_await std::move(search);
    }
    recordUse(id, results);
    co_return results;
  } catch (...) {
    logFailure(id);
  }
  co_return std::vector<PlaceResult>{};
}

QCoro::Task<std::vector<PlaceResult>> amapSearchPlaces(std::string, std::string query, int limit) {
  const std::string id = kAmapProviderId;
  query = trimmed(query);
  try {
    auto keyLookup = usableKey(id, query);
    const std::optional<std::string> key = co_await std::move(keyLookup);
    if (!key) co_return std::vector<PlaceResult>{};
    std::string url = geocoderUrl(geocoderBaseUrl(kAmapBaseUrlKey, kDefaultAmapBaseUrl), "/v5/place/text",
                                        amapParameters(query, *key, limit));
    auto search = askWithGet(std::move(url), "AMap", amapEntries, amapPlaceResult, limit);
    std::vector<PlaceResult> results = co_await std::move(search);
    recordUse(id, results);
    co_return results;
  } catch (...) {
    logFailure(id);
  }
  co_return std::vector<PlaceResult>{};
}

QCoro::Task<std::vector<PlaceResult>> baiduSearchPlaces(std::string, std::string query, int limit) {
  const std::string id = kBaiduProviderId;
  query = trimmed(query);
  try {
    auto keyLookup = usableKey(id, query);
    const std::optional<std::string> key = co_await std::move(keyLookup);
    if (!key) co_return std::vector<PlaceResult>{};
    std::string url = geocoderUrl(geocoderBaseUrl(kBaiduBaseUrlKey, kDefaultBaiduBaseUrl), "/place/v2/search",
                                        baiduParameters(query, *key, limit));
    auto search = askWithGet(std::move(url), "Baidu", baiduEntries, baiduPlaceResult, limit);
    std::vector<PlaceResult> results = co_await std::move(search);
    recordUse(id, results);
    co_return results;
  } catch (...) {
    logFailure(id);
  }
  co_return std::vector<PlaceResult>{};
}

QCoro::Task<std::vector<PlaceResult>> huaweiSearchPlaces(std::string languageTag, std::string query, int limit) {
  const std::string id = kHuaweiProviderId;
  query = trimmed(query);
  try {
    auto keyLookup = usableKey(id, query);
    const std::optional<std::string> key = co_await std::move(keyLookup);
    if (!key) co_return std::vector<PlaceResult>{};
    platform::HttpRequest request{
        .method = "POST",
        .url = geocoderBaseUrl(kHuaweiBaseUrlKey, kDefaultHuaweiBaseUrl) + "/mapApi/v1/siteService/searchByText",
        .headers = {{"Authorization", "Bearer " + *key},
                    {"Content-Type", "application/json"},
                    {"Accept", "application/json"}},
        .body = huaweiRequestBody(query, languageCodeOf(languageTag), limit)};
    auto fetching = fetchAnswer(std::move(request), "Huawei site search");
    const std::optional<nlohmann::json> answer = co_await std::move(fetching);
    std::vector<PlaceResult> results;
    if (answer) {
      if (const std::optional<nlohmann::json> entries = huaweiEntries(*answer)) {
        results = readPlaceEntries(*entries, huaweiPlaceResult, limit);
      }
    }
    recordUse(id, results);
    co_return results;
  } catch (...) {
    logFailure(id);
  }
  co_return std::vector<PlaceResult>{};
}

QCoro::Task<std::vector<PlaceResult>> googleSearchPlaces(std::string languageTag, std::string query, int limit) {
  const std::string id = kGoogleGeocodingProviderId;
  query = trimmed(query);
  try {
    auto keyLookup = usableKey(id, query);
    const std::optional<std::string> key = co_await std::move(keyLookup);
    if (!key) co_return std::vector<PlaceResult>{};
    const std::string url =
        geocoderUrl(geocoderBaseUrl(kGoogleGeocodingBaseUrlKey, kDefaultGoogleGeocodingBaseUrl),
                    "/maps/api/geocode/json", {{"address", query}, {"language", languageTag}, {"key", *key}});
    common::GeoFetchOptions options{.key = *key, .language = languageTag, .query = query};
    auto fetching = common::getJsonWithFallback(url, "search", "google", std::move(options));
    const nlohmann::json answer = co_await std::move(fetching);
    std::vector<PlaceResult> results;
    if (answer.is_object() && answer.value("status", nlohmann::json()) == "OK") {
      if (const auto found = answer.find("results"); found != answer.end() && found->is_array()) {
        results = readPlaceEntries(*found, googlePlaceResult, limit);
      }
    }
    recordUse(id, results);
    co_return results;
  } catch (...) {
    logFailure(id);
  }
  co_return std::vector<PlaceResult>{};
}

QCoro::Task<std::vector<PlaceResult>> mapboxSearchPlaces(std::string languageTag, std::string query, int limit) {
  const std::string id = kMapboxGeocodingProviderId;
  query = trimmed(query);
  try {
    auto keyLookup = usableKey(id, query);
    const std::optional<std::string> key = co_await std::move(keyLookup);
    if (!key) co_return std::vector<PlaceResult>{};
    // The query is a path segment here, encoded as a URI component.
    const std::string segment = QUrl::toPercentEncoding(QString::fromStdString(query), "!'()*").toStdString();
    const std::string url = geocoderUrl(
        geocoderBaseUrl(kMapboxGeocodingBaseUrlKey, kDefaultMapboxGeocodingBaseUrl),
        "/geocoding/v5/mapbox.places/" + segment + ".json",
        {{"access_token", *key}, {"limit", std::to_string(limit)}, {"language", languageCodeOf(languageTag)}});
    platform::HttpRequest request{.method = "GET", .url = url};
    auto fetching = fetchAnswer(std::move(request), "Mapbox");
    const std::optional<nlohmann::json> answer = co_await std::move(fetching);
    std::vector<PlaceResult> results;
    if (answer && answer->is_object()) {
      if (const auto found = answer->find("features"); found != answer->end() && found->is_array()) {
        results = readPlaceEntries(*found, mapboxPlaceResult, limit);
      }
    }
    recordUse(id, results);
    co_return results;
  } catch (...) {
    logFailure(id);
  }
  co_return std::vector<PlaceResult>{};
}

QCoro::Task<std::vector<PlaceResult>> locationIqSearchPlaces(std::string languageTag, std::string query, int limit) {
  const std::string id = kLocationIqProviderId;
  query = trimmed(query);
  try {
    auto keyLookup = usableKey(id, query);
    const std::optional<std::string> key = co_await std::move(keyLookup);
    if (!key) co_return std::vector<PlaceResult>{};
    const std::string url = geocoderUrl(geocoderBaseUrl(kLocationIqBaseUrlKey, kDefaultLocationIqBaseUrl), "/v1/search",
                                        {{"key", *key},
                                         {"q", query},
                                         {"format", "json"},
                                         {"addressdetails", "1"},
                                         {"accept-language", languageTag},
                                         {"limit", std::to_string(limit)}});
    common::GeoFetchOptions options{.key = *key, .language = languageTag, .limit = limit, .query = query};
    auto fetching = common::getJsonWithFallback(url, "search", "locationiq", std::move(options));
    const nlohmann::json answer = co_await std::move(fetching);
    std::vector<PlaceResult> results;
    if (answer.is_array()) results = readPlaceEntries(answer, nominatimPlaceResult, limit);
    recordUse(id, results);
    co_return results;
  } catch (...) {
    logFailure(id);
  }
  co_return std::vector<PlaceResult>{};
}

namespace {

using SearchFunction = QCoro::Task<std::vector<PlaceResult>> (*)(std::string, std::string, int);

class KeyPlaceProvider final : public PlaceSearchProvider {
 public:
  explicit KeyPlaceProvider(SearchFunction search) : search_(search) {}
  QCoro::Task<std::vector<PlaceResult>> searchPlaces(PlaceSearchContext context, std::string query,
                                                     int limit) override {
    return search_(std::move(context.languageTag), std::move(query), limit);
  }

 private:
  SearchFunction search_;
};

}  // namespace

KeyPlaceProviders keyPlaceProviders() {
  const std::vector<std::pair<const char*, SearchFunction>> searches{
      {kGoogleGeocodingProviderId, googleSearchPlaces}, {kMapboxGeocodingProviderId, mapboxSearchPlaces},
      {kLocationIqProviderId, locationIqSearchPlaces},  {kTencentProviderId, tencentSearchPlaces},
      {kAmapProviderId, amapSearchPlaces},              {kBaiduProviderId, baiduSearchPlaces},
      {kHuaweiProviderId, huaweiSearchPlaces}};
  KeyPlaceProviders providers;
  for (const auto& [id, search] : searches) providers.emplace_back(id, std::make_shared<KeyPlaceProvider>(search));
  return providers;
}

std::shared_ptr<PlaceSearchProvider> keyPlaceProvider(const std::string& providerId) {
  for (auto& [id, provider] : keyPlaceProviders()) {
    if (id == providerId) return provider;
  }
  return nullptr;
}

}  // namespace orvane::home
