/*
 * Searches places with services that need the user's own key. Each public search hands its
 * provider id and its request function to searchWithKey, which trims the query, obtains the key,
 * runs the request, counts the use and turns failures into an empty list. The request functions
 * differ in address, parameters and answer shape, and may throw. Credentials and usage counts are
 * reached through geocoderCredentialsPort, which has to be filled before a search can find a key.
 * At the end the searches are wrapped as PlaceSearchProvider objects.
 */
#include "home/search/geocoders/key_place_providers.h"

#include <QString>
#include <QUrl>
#include <exception>
#include <optional>
#include <utility>

#include "base/text_trim.h"
#include "common/l10n/legacy_language_codes.h"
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

// Set by fetchAnswer on its own requests; the Google and LocationIQ searches go through
// getJsonWithFallback, which is not given this value.
constexpr std::chrono::milliseconds kKeyProviderTimeout{8000};

// Call it only inside a catch block: the text comes from the exception being handled, and outside
// a handler there is none.
void logFailure(const std::string& providerId) {
  platform::logLine("[geocoder] " + providerId + " search failed: " +
                    platform::describeError(std::current_exception()));
}

// The user's key when the query may be asked and the provider is switched
// on with a key; none otherwise.
QCoro::Task<std::optional<std::string>> usableKey(std::string providerId, const std::string& query) {
  // The query is tested before anything is loaded, so a sensitive text stops here and is not sent
  // to a provider.
  if (query.empty() || isSensitivePlaceText(query)) co_return std::nullopt;
  // A local copy keeps the functions usable after the wait below, whatever happens to the port
  // meanwhile.
  const GeocoderCredentialsPort credentials = geocoderCredentialsPort.get();
  // Loading has to finish before the flag and the key are read, as both come from the loaded
  // credentials.
  if (credentials.loadProviderCredentials) {
    QCoro::Task<> loading = credentials.loadProviderCredentials();
    co_await std::move(loading);
  }
  // A port function that is not set counts as switched off, and a missing credentialFor gives an
  // empty key; either way the search ends without a request.
  if (!credentials.providerEnabledFlag || !credentials.providerEnabledFlag(providerId)) co_return std::nullopt;
  std::string key = credentials.credentialFor ? credentials.credentialFor(providerId) : std::string();
  if (key.empty()) co_return std::nullopt;
  co_return key;
}

// Counts one use per search, not per place or request: a Tencent search that needed two requests
// and found 12 places adds 1, and one that found nothing adds 0.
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
  // The log line carries the service and the status but not the URL, because the URL of most of
  // these requests contains the user's key.
  if (response.status != 200) {
    platform::logLine("[geocoder] " + source + " answered HTTP " + std::to_string(response.status));
    co_return std::nullopt;
  }
  // A body that is no JSON throws here and ends up in a caller's catch block, unlike a bad status,
  // which is an ordinary empty answer.
  co_return decodeGeocoderReply(response.body, source);
}

// Works in three steps: fetch and decode, let `entriesOf` pick the list of entries out of the
// answer, then read each entry with `read`. None from either of the first two steps gives an empty
// list; exceptions pass through to the caller.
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

// Cuts at the first "-" or "_" and keeps the case: "pt-BR" gives "pt", and a tag without a
// separator is returned whole.
std::string languageCodeOf(const std::string& languageTag) {
  return languageTag.substr(0, languageTag.find_first_of("-_"));
}

// Maps the cut code through the legacy-code table as well. The Mapbox request uses this form,
// while Huawei gets the plain code.
std::string canonicalLanguageCodeOf(const std::string& languageTag) {
  return common::canonicalLanguageCode(languageCodeOf(languageTag));
}

namespace {

// The part of a search that differs between the providers: the request made
// with the user's key, and the reading of its answer.
using KeyedSearch = QCoro::Task<std::vector<PlaceResult>> (*)(std::string key, std::string languageTag,
                                                              std::string query, int limit);

// Asks `ask` with the provider's key when the query may be asked and the user
// has switched the provider on; counts a use that found places. Never fails:
// a failure is logged and gives an empty list.
QCoro::Task<std::vector<PlaceResult>> searchWithKey(std::string id, KeyedSearch ask, std::string languageTag,
                                                    std::string query, int limit) {
  // Trimming comes first so that a query of blanks only becomes empty and is refused by usableKey,
  // and so that the sensitive-text test sees the same text that is sent.
  query = trimmed(query);
  try {
    auto keyLookup = usableKey(id, query);
    const std::optional<std::string> key = co_await std::move(keyLookup);
    // No key is a normal outcome, as when the provider is switched off, and is therefore not
    // logged.
    if (!key) co_return std::vector<PlaceResult>{};
    // The language and the query are moved away here, so they must not be used below; `id` is
    // still needed for the count and the log.
    auto asking = ask(*key, std::move(languageTag), std::move(query), limit);
    std::vector<PlaceResult> results = co_await std::move(asking);
    // Reached only when the request did not throw, so a failed search is not counted.
    recordUse(id, results);
    co_return results;
  } catch (...) {
    logFailure(id);
  }
  co_return std::vector<PlaceResult>{};
}

// The second parameter has no name because this request sends no language; it is there to fit
// KeyedSearch.
QCoro::Task<std::vector<PlaceResult>> askTencent(std::string key, std::string, std::string query, int limit) {
  // One base URL serves both requests, so a setting changed between them does not split the search
  // over two hosts.
  const std::string base = geocoderBaseUrl(kTencentBaseUrlKey, kDefaultTencentBaseUrl);
  std::vector<PlaceResult> results;
  // A failure of the first request is caught here and not left to searchWithKey, so that the
  // suggestion service still gets its turn. The second request stands after the handler because
  // co_await is not allowed inside one.
  try {
    std::string url = geocoderUrl(base, "/ws/place/v1/search", tencentSearchParameters(query, key, limit));
    auto search = askWithGet(std::move(url), "Tencent place search", tencentEntries, tencentPlaceResult, limit);
    results = co_await std::move(search);
  } catch (...) {
    logFailure(kTencentProviderId);
  }
  // The suggestion service finds places the search misses.
  if (results.empty()) {
    std::string url = geocoderUrl(base, "/ws/place/v1/suggestion", tencentSuggestionParameters(query, key, limit));
    // A failure of this request is not caught here; searchWithKey logs it and gives the empty
    // list.
    auto search = askWithGet(std::move(url), "Tencent suggestion", tencentEntries, tencentPlaceResult, limit);
    results = co_await std::move(search);
  }
  co_return results;
}

// The language is unnamed and unused here too; the key travels as one of the URL parameters.
QCoro::Task<std::vector<PlaceResult>> askAmap(std::string key, std::string, std::string query, int limit) {
  std::string url = geocoderUrl(geocoderBaseUrl(kAmapBaseUrlKey, kDefaultAmapBaseUrl), "/v5/place/text",
                                amapParameters(query, key, limit));
  auto search = askWithGet(std::move(url), "AMap", amapEntries, amapPlaceResult, limit);
  co_return co_await std::move(search);
}

QCoro::Task<std::vector<PlaceResult>> askBaidu(std::string key, std::string, std::string query, int limit) {
  std::string url = geocoderUrl(geocoderBaseUrl(kBaiduBaseUrlKey, kDefaultBaiduBaseUrl), "/place/v2/search",
                                baiduParameters(query, key, limit));
  auto search = askWithGet(std::move(url), "Baidu", baiduEntries, baiduPlaceResult, limit);
  co_return co_await std::move(search);
}

// Does not go through askWithGet because this service takes a POST with a JSON body and the key in
// the "Authorization" header. The language is cut to its first piece, so "pt-BR" is sent as "pt".
QCoro::Task<std::vector<PlaceResult>> askHuawei(std::string key, std::string languageTag, std::string query,
                                                int limit) {
  platform::HttpRequest request{
      .method = "POST",
      .url = geocoderBaseUrl(kHuaweiBaseUrlKey, kDefaultHuaweiBaseUrl) + "/mapApi/v1/siteService/searchByText",
      .headers = {{"Authorization", "Bearer " + key},
                  {"Content-Type", "application/json"},
                  {"Accept", "application/json"}},
      .body = huaweiRequestBody(query, languageCodeOf(languageTag), limit)};
  auto fetching = fetchAnswer(std::move(request), "Huawei site search");
  const std::optional<nlohmann::json> answer = co_await std::move(fetching);
  // From here on the steps match askWithGet: no answer or no entry list gives an empty result, not
  // an error.
  if (!answer) co_return std::vector<PlaceResult>{};
  const std::optional<nlohmann::json> entries = huaweiEntries(*answer);
  if (!entries) co_return std::vector<PlaceResult>{};
  co_return readPlaceEntries(*entries, huaweiPlaceResult, limit);
}

QCoro::Task<std::vector<PlaceResult>> askGoogle(std::string key, std::string languageTag, std::string query,
                                                int limit) {
  const std::string url =
      geocoderUrl(geocoderBaseUrl(kGoogleGeocodingBaseUrlKey, kDefaultGoogleGeocodingBaseUrl),
                  "/maps/api/geocode/json", {{"address", query}, {"language", languageTag}, {"key", key}});
  // The options repeat the key, language and query that are already in the URL, so a change to one
  // of them has to be made in both places.
  common::GeoFetchOptions options{.key = key, .language = languageTag, .query = query};
  auto fetching = common::getJsonWithFallback(url, "search", "google", std::move(options));
  const nlohmann::json answer = co_await std::move(fetching);
  // The object test must come first, because value() throws on any other JSON type. A missing
  // status is read as null, which differs from "OK", so it gives an empty list just like
  // "ZERO_RESULTS".
  if (!answer.is_object() || answer.value("status", nlohmann::json()) != "OK") co_return std::vector<PlaceResult>{};
  const auto found = answer.find("results");
  if (found == answer.end() || !found->is_array()) co_return std::vector<PlaceResult>{};
  co_return readPlaceEntries(*found, googlePlaceResult, limit);
}

QCoro::Task<std::vector<PlaceResult>> askMapbox(std::string key, std::string languageTag, std::string query,
                                                int limit) {
  // The query is a path segment here, encoded as a URI component.
  const std::string segment = QUrl::toPercentEncoding(QString::fromStdString(query), "!'()*").toStdString();
  // geocoderUrl encodes the parameters but not the path, so the segment has to be encoded
  // beforehand. A query "a/b" arrives as "a%2Fb" and does not split the path.
  const std::string url = geocoderUrl(
      geocoderBaseUrl(kMapboxGeocodingBaseUrlKey, kDefaultMapboxGeocodingBaseUrl),
      "/geocoding/v5/mapbox.places/" + segment + ".json",
      {{"access_token", key}, {"limit", std::to_string(limit)}, {"language", canonicalLanguageCodeOf(languageTag)}});
  platform::HttpRequest request{.method = "GET", .url = url};
  auto fetching = fetchAnswer(std::move(request), "Mapbox");
  const std::optional<nlohmann::json> answer = co_await std::move(fetching);
  // An answer with a bad status, one that is not an object and one without a "features" list all
  // end as no places found.
  if (!answer || !answer->is_object()) co_return std::vector<PlaceResult>{};
  const auto found = answer->find("features");
  if (found == answer->end() || !found->is_array()) co_return std::vector<PlaceResult>{};
  co_return readPlaceEntries(*found, mapboxPlaceResult, limit);
}

// The answer has Nominatim's format, a bare list of entries, so the entries are read with
// nominatimPlaceResult.
QCoro::Task<std::vector<PlaceResult>> askLocationIq(std::string key, std::string languageTag, std::string query,
                                                    int limit) {
  const std::string url = geocoderUrl(geocoderBaseUrl(kLocationIqBaseUrlKey, kDefaultLocationIqBaseUrl), "/v1/search",
                                      {{"key", key},
                                       {"q", query},
                                       {"format", "json"},
                                       {"addressdetails", "1"},
                                       {"accept-language", languageTag},
                                       {"limit", std::to_string(limit)}});
  common::GeoFetchOptions options{.key = key, .language = languageTag, .limit = limit, .query = query};
  auto fetching = common::getJsonWithFallback(url, "search", "locationiq", std::move(options));
  const nlohmann::json answer = co_await std::move(fetching);
  // An object in place of the list, as an error message would be, gives no places.
  if (!answer.is_array()) co_return std::vector<PlaceResult>{};
  co_return readPlaceEntries(answer, nominatimPlaceResult, limit);
}

}  // namespace

// This and the searches below only pair a provider id with its request function. The id selects
// the switch, the key and the usage count, so a wrong pairing would send one service's key to
// another.
QCoro::Task<std::vector<PlaceResult>> tencentSearchPlaces(std::string languageTag, std::string query, int limit) {
  return searchWithKey(kTencentProviderId, askTencent, std::move(languageTag), std::move(query), limit);
}

QCoro::Task<std::vector<PlaceResult>> amapSearchPlaces(std::string languageTag, std::string query, int limit) {
  return searchWithKey(kAmapProviderId, askAmap, std::move(languageTag), std::move(query), limit);
}

QCoro::Task<std::vector<PlaceResult>> baiduSearchPlaces(std::string languageTag, std::string query, int limit) {
  return searchWithKey(kBaiduProviderId, askBaidu, std::move(languageTag), std::move(query), limit);
}

QCoro::Task<std::vector<PlaceResult>> huaweiSearchPlaces(std::string languageTag, std::string query, int limit) {
  return searchWithKey(kHuaweiProviderId, askHuawei, std::move(languageTag), std::move(query), limit);
}

QCoro::Task<std::vector<PlaceResult>> searchGoogleGeocoding(std::string languageTag, std::string query, int limit) {
  return searchWithKey(kGoogleGeocodingProviderId, askGoogle, std::move(languageTag), std::move(query), limit);
}

QCoro::Task<std::vector<PlaceResult>> searchMapboxGeocoding(std::string languageTag, std::string query, int limit) {
  return searchWithKey(kMapboxGeocodingProviderId, askMapbox, std::move(languageTag), std::move(query), limit);
}

QCoro::Task<std::vector<PlaceResult>> searchLocationIqGeocoding(std::string languageTag, std::string query, int limit) {
  return searchWithKey(kLocationIqProviderId, askLocationIq, std::move(languageTag), std::move(query), limit);
}

namespace {

using SearchFunction = QCoro::Task<std::vector<PlaceResult>> (*)(std::string, std::string, int);

// Adapts a search function to the provider interface. It holds nothing but the function pointer,
// so one object can serve several searches at the same time.
class KeyPlaceProvider final : public PlaceSearchProvider {
 public:
  explicit KeyPlaceProvider(SearchFunction search) : search_(search) {}
  QCoro::Task<std::vector<PlaceResult>> searchPlaces(PlaceSearchContext context, std::string query,
                                                     int limit) override {
    // Only the language tag of the context is used; the rest of it has no effect on these
    // searches.
    return search_(std::move(context.languageTag), std::move(query), limit);
  }

 private:
  SearchFunction search_;
};

}  // namespace

// A new provider has to be added to this table to be found by keyPlaceProvider. The list keeps the
// table's order, and each call creates new provider objects.
KeyPlaceProviders keyPlaceProviders() {
  const std::vector<std::pair<const char*, SearchFunction>> searches{
      {kGoogleGeocodingProviderId, searchGoogleGeocoding}, {kMapboxGeocodingProviderId, searchMapboxGeocoding},
      {kLocationIqProviderId, searchLocationIqGeocoding},  {kTencentProviderId, tencentSearchPlaces},
      {kAmapProviderId, amapSearchPlaces},              {kBaiduProviderId, baiduSearchPlaces},
      {kHuaweiProviderId, huaweiSearchPlaces}};
  KeyPlaceProviders providers;
  for (const auto& [id, search] : searches) providers.emplace_back(id, std::make_shared<KeyPlaceProvider>(search));
  return providers;
}

std::shared_ptr<PlaceSearchProvider> keyPlaceProvider(const std::string& providerId) {
  // The list is built anew for the lookup and dropped afterwards; the returned shared pointer
  // keeps the chosen provider alive.
  for (auto& [id, provider] : keyPlaceProviders()) {
    if (id == providerId) return provider;
  }
  // An unknown id gives null, so callers have to test the result before searching.
  return nullptr;
}

}  // namespace orvane::home
