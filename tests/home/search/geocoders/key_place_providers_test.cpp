/*
 * Runs the place providers that need a user key against a local HTTP server and checks what they
 * send, what they read back and when a use is counted. The fixture fills the credentials port from
 * a plain struct, so a test first holds a key, then sets a route, runs the search to its end and
 * looks at the titles, the recorded requests and the use counts. Base URLs are process-wide
 * preferences that the server's constructor points at itself, so a test that wants a dead address
 * must set it afterwards. The language code mapping and the Mapbox search function are also called
 * directly.
 */
#include "home/search/geocoders/key_place_providers.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/net/ports.h"
#include "home/search/geocoders/geocoder_test_server.h"
#include "home/search/geocoders/ports.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using orvane::testing::ScopedPortFill;
using testing::GeocoderTestServer;

// Keys and use flags of the test user; every use is counted.
struct TestCredentials {
  // An id without an entry reads as an empty string through the port, the same as a key stored
  // empty.
  std::map<std::string, std::string> keys;
  // Kept apart from the keys so that a test can hold a key for a provider that is switched off.
  std::set<std::string> enabled;
  // An entry appears with the first recorded use, so an empty map proves that no use was reported.
  // Reading a count with [] also adds a zero entry, so check for emptiness before reading single
  // counts.
  std::map<std::string, int> uses;
  // Counts the loading calls, which happen even for a search that then sends nothing.
  int loads = 0;
};

// The members are built in order: the server sets the base URLs, then the credentials exist, then
// the port is filled with lambdas that read them. Keep the fill last, because members are
// destroyed in reverse order and the lambdas reach the credentials through this.
class KeyPlaceProvidersTest : public ::testing::Test {
 protected:
  // With on set to false the key is stored but the switch is left as it was; an earlier switch-on
  // is not undone.
  void holdKey(const std::string& id, const std::string& key, bool on = true) {
    credentials.keys[id] = key;
    if (on) credentials.enabled.insert(id);
  }
  // Keeps the order of the results, so comparing with a list of titles checks their order and
  // number too.
  std::vector<std::string> titles(const std::vector<PlaceResult>& results) {
    std::vector<std::string> out;
    for (const PlaceResult& result : results) out.push_back(result.title);
    return out;
  }

  GeocoderTestServer server;
  TestCredentials credentials;
  ScopedPortFill<GeocoderCredentialsPort> fill{geocoderCredentialsPort, [this](GeocoderCredentialsPort& port) {
    // Finishes without loading anything, since the struct already holds the keys; it has to be a
    // coroutine because the port expects a task to await.
    port.loadProviderCredentials = [this]() -> QCoro::Task<> {
      ++credentials.loads;
      co_return;
    };
    port.providerEnabledFlag = [this](const std::string& id) { return credentials.enabled.contains(id); };
    // Looks the id up with find and not with [], so that asking for a missing key adds no entry.
    port.credentialFor = [this](const std::string& id) {
      const auto found = credentials.keys.find(id);
      return found == credentials.keys.end() ? std::string() : found->second;
    };
    // Adds up the reported counts, so a search that reports itself twice shows as 2 and fails a
    // test that expects 1.
    port.recordProviderUsage = [this](const std::string& id, int count) { credentials.uses[id] += count; };
  }};
};

// Each provider lacks something different: Amap has a key but is off, Baidu is on but its key is
// empty, and the others have neither.
TEST_F(KeyPlaceProvidersTest, WithoutAKeyOrWithTheProviderSwitchedOffNothingIsAsked) {
  holdKey(kAmapProviderId, "amap-key", false);
  holdKey(kBaiduProviderId, "");
  credentials.enabled.insert(kBaiduProviderId);
  // The id is printed on failure, because the loop would not otherwise show which provider
  // answered.
  for (const auto& [id, provider] : keyPlaceProviders()) {
    EXPECT_TRUE(runTask(provider->searchPlaces({.languageTag = "zh-CN"}, "故宫", 12)).empty()) << id;
  }
  EXPECT_TRUE(server.requests().empty());
  // One load for each search in the loop: the credentials are loaded before the provider decides
  // that it may not ask.
  EXPECT_EQ(credentials.loads, 7);
  EXPECT_TRUE(credentials.uses.empty());
}

// The key is held and switched on, so the query text is the one reason left for sending nothing.
TEST_F(KeyPlaceProvidersTest, EmptyOrSensitiveQueriesAreNeverSent) {
  holdKey(kAmapProviderId, "amap-key");
  const auto provider = keyPlaceProvider(kAmapProviderId);
  ASSERT_TRUE(provider);
  // Covers an empty text, blanks alone, a Chinese military term split by a space and an English
  // one inside a longer name.
  for (const char* query : {"", "   ", "军事 基地", "Naval Base Ventura"}) {
    EXPECT_TRUE(runTask(provider->searchPlaces({}, query, 12)).empty()) << query;
  }
  EXPECT_TRUE(server.requests().empty());
  // An id that is not among the key providers gives a null provider, so callers must test the
  // result before using it.
  EXPECT_FALSE(keyPlaceProvider("geonames"));
}

// The key holds a space and a plus sign, both of which must survive the trip through the query
// string unchanged.
TEST_F(KeyPlaceProvidersTest, AmapAnswersAreReadAndCountedOnce) {
  holdKey(kAmapProviderId, "amap key+1");
  // The location is one string with the longitude first. The second entry has three parts instead
  // of two and is dropped alone, without spoiling the first.
  server.route("GET", "/v5/place/text",
               LocalHttpServer::Response{.body = R"({"status":"1","pois":[
                   {"name":"故宫博物院","location":"116.397,39.918","pname":"北京市","cityname":"北京市"},
                   {"name":"Bad","location":"1,2,3"}]})"});
  // The blanks around the query must be gone in the request, and the wanted 30 results exceed what
  // is asked of Amap in one page: the request below carries 25.
  const auto results = runTask(keyPlaceProvider(kAmapProviderId)->searchPlaces({}, "  故宫 ", 30));
  EXPECT_EQ(titles(results), (std::vector<std::string>{"故宫博物院"}));
  EXPECT_EQ(credentials.uses[kAmapProviderId], 1);
  const auto& request = server.requests()[0];
  EXPECT_EQ(GeocoderTestServer::parameter(request, "key"), "amap key+1");
  EXPECT_EQ(GeocoderTestServer::parameter(request, "keywords"), "故宫");
  EXPECT_EQ(GeocoderTestServer::parameter(request, "page_size"), "25");
  EXPECT_EQ(GeocoderTestServer::parameter(request, "page_num"), "1");
}

// None of these replies may raise an error to the caller; each ends as an empty list.
TEST_F(KeyPlaceProvidersTest, FailuresGiveAnEmptyListAndCountNoUse) {
  holdKey(kBaiduProviderId, "ak");
  // In order: an HTTP error whose body would otherwise be readable, a service error code inside a
  // good HTTP reply, JSON that is cut off, and a sound reply with no places. The last shows that
  // an answer without results is not counted as a use either.
  const std::vector<LocalHttpServer::Response> failures{
      {.status = 401, .body = R"({"status":0,"results":[{"name":"X","location":{"lat":1,"lng":2}}]})"},
      {.body = R"({"status":"302","message":"quota"})"},
      {.body = "{\"status\":0,"},
      {.body = R"({"status":0,"results":[]})"},
  };
  // Setting the route again replaces the earlier reply, so each round meets its own failure.
  for (const auto& response : failures) {
    server.route("GET", "/place/v2/search", response);
    EXPECT_TRUE(runTask(keyPlaceProvider(kBaiduProviderId)->searchPlaces({}, "西湖", 12)).empty()) << response.body;
  }
  EXPECT_TRUE(credentials.uses.empty());
  // The requests are built alike in each round, so looking at the first one is enough. The region
  // value means the whole country.
  EXPECT_EQ(GeocoderTestServer::parameter(server.requests()[0], "ret_coordtype"), "gcj02ll");
  EXPECT_EQ(GeocoderTestServer::parameter(server.requests()[0], "region"), "全国");
}

// One search may send two requests here, yet the user is charged a single use.
TEST_F(KeyPlaceProvidersTest, TencentFallsBackToSuggestionsAndCountsOneUse) {
  holdKey(kTencentProviderId, "tx");
  // A good status with an empty list is what sends the provider on to the suggestions.
  server.route("GET", "/ws/place/v1/search", LocalHttpServer::Response{.body = R"({"status":0,"data":[]})"});
  server.route("GET", "/ws/place/v1/suggestion",
               LocalHttpServer::Response{.body = R"({"status":0,"data":[
                   {"title":"天安门","location":{"lat":39.9,"lng":116.39},"province":"北京市","city":"北京市"}]})"});
  const auto results = runTask(keyPlaceProvider(kTencentProviderId)->searchPlaces({}, "天安门", 30));
  EXPECT_EQ(titles(results), (std::vector<std::string>{"天安门"}));
  // Province and city are both the same name in the reply, and the subtitle shows it once.
  EXPECT_EQ(results[0].subtitle, "北京市");
  EXPECT_EQ(credentials.uses[kTencentProviderId], 1);
  // Must hold before the two requests are read by index: the search comes first, the suggestion
  // second.
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(GeocoderTestServer::parameter(server.requests()[0], "boundary"), "region(全国)");
  // A limit of 30 is cut to 20 for this service, where Amap cuts it to 25.
  EXPECT_EQ(GeocoderTestServer::parameter(server.requests()[0], "page_size"), "20");
  EXPECT_EQ(GeocoderTestServer::parameter(server.requests()[1], "region"), "中国");
  EXPECT_EQ(GeocoderTestServer::parameter(server.requests()[1], "region_fix"), "0");

  // A search that finds places asks no suggestions.
  server.route("GET", "/ws/place/v1/search",
               LocalHttpServer::Response{.body = R"({"status":0,"data":[{"title":"A","location":{"lat":1,"lng":2}}]})"});
  EXPECT_EQ(runTask(keyPlaceProvider(kTencentProviderId)->searchPlaces({}, "天安门", 12)).size(), 1u);
  // Still the one suggestion request from the first search, so the second search stopped after its
  // own result.
  EXPECT_EQ(server.requestCount("/ws/place/v1/suggestion"), 1u);
}

// Unlike the GET providers, this one carries the key in a header and its parameters in a JSON
// body.
TEST_F(KeyPlaceProvidersTest, HuaweiPostsItsSearchWithTheKeyAsBearer) {
  holdKey(kHuaweiProviderId, "hw-key");
  server.route("POST", "/mapApi/v1/siteService/searchByText",
               LocalHttpServer::Response{.body = R"({"returnCode":"0","sites":[
                   {"name":"西湖","formatAddress":"杭州市","address":{"countryCode":"CN"},
                    "location":{"lat":30.25,"lng":120.15}}]})"});
  const auto results = runTask(keyPlaceProvider(kHuaweiProviderId)->searchPlaces({.languageTag = "zh-CN"}, "西湖", 12));
  EXPECT_EQ(titles(results), (std::vector<std::string>{"西湖"}));
  const auto& request = server.requests()[0];
  EXPECT_EQ(request.header("Authorization"), "Bearer hw-key");
  EXPECT_EQ(request.header("Accept"), "application/json");
  // Both sides are parsed before comparing, so the order of the members in the body does not
  // matter. The tag zh-CN is sent as zh.
  EXPECT_EQ(json::parse(request.body),
            json::parse(R"({"query":"西湖","countryCode":"CN","language":"zh","pageSize":12,"pageIndex":1})"));
}

// The three searches run one after the other, and the requests are later read by index in that
// same order.
TEST_F(KeyPlaceProvidersTest, GoogleMapboxAndLocationIqSendTheirKeysAndLanguages) {
  holdKey(kGoogleGeocodingProviderId, "g-key");
  holdKey(kMapboxGeocodingProviderId, "mb-token");
  holdKey(kLocationIqProviderId, "liq");
  server.route("GET", "/maps/api/geocode/json",
               LocalHttpServer::Response{.body = R"({"status":"OK","results":[{"formatted_address":"Paris, France",
                   "geometry":{"location":{"lat":48.85,"lng":2.35}}}]})"});
  // The query is part of the path, so its slash must arrive as %2F; left bare, it would split the
  // path and miss this route. The center lists the longitude first.
  server.route("GET", "/geocoding/v5/mapbox.places/Saint-%C3%89tienne%20%2F%20Loire.json",
               LocalHttpServer::Response{.body = R"({"features":[{"center":[4.39,45.43],"text":"Saint-Étienne",
                   "place_name":"Saint-Étienne, Loire, France"}]})"});
  server.route("GET", "/v1/search",
               LocalHttpServer::Response{.body = R"([{"lat":"51.5","lon":"-0.12","display_name":"London, England",
                   "type":"military"}])"});
  const PlaceSearchContext context{.languageTag = "fr-CA"};

  // The reply names the place Paris, France, and the title keeps the part before the comma.
  EXPECT_EQ(titles(runTask(keyPlaceProvider(kGoogleGeocodingProviderId)->searchPlaces(context, "Paris", 12))),
            (std::vector<std::string>{"Paris"}));
  EXPECT_EQ(titles(runTask(
                keyPlaceProvider(kMapboxGeocodingProviderId)->searchPlaces(context, "Saint-Étienne / Loire", 30))),
            (std::vector<std::string>{"Saint-Étienne"}));
  // LocationIQ entries are not skipped by their type.
  EXPECT_EQ(titles(runTask(keyPlaceProvider(kLocationIqProviderId)->searchPlaces(context, "London", 5))),
            (std::vector<std::string>{"London"}));
  // Compares the whole map, so a use booked on any other provider would fail as well.
  EXPECT_EQ(credentials.uses, (std::map<std::string, int>{
                                  {kGoogleGeocodingProviderId, 1}, {kMapboxGeocodingProviderId, 1}, {kLocationIqProviderId, 1}}));

  ASSERT_EQ(server.requests().size(), 3u);
  const auto& google = server.requests()[0];
  EXPECT_EQ(GeocoderTestServer::parameter(google, "address"), "Paris");
  EXPECT_EQ(GeocoderTestServer::parameter(google, "language"), "fr-CA");
  EXPECT_EQ(GeocoderTestServer::parameter(google, "key"), "g-key");
  const auto& mapbox = server.requests()[1];
  EXPECT_EQ(GeocoderTestServer::parameter(mapbox, "access_token"), "mb-token");
  EXPECT_EQ(GeocoderTestServer::parameter(mapbox, "limit"), "30");
  // Mapbox gets the bare language fr, while Google and LocationIQ get the full tag fr-CA.
  EXPECT_EQ(GeocoderTestServer::parameter(mapbox, "language"), "fr");
  const auto& locationIq = server.requests()[2];
  EXPECT_EQ(GeocoderTestServer::parameter(locationIq, "key"), "liq");
  EXPECT_EQ(GeocoderTestServer::parameter(locationIq, "accept-language"), "fr-CA");
  EXPECT_EQ(GeocoderTestServer::parameter(locationIq, "limit"), "5");
  EXPECT_EQ(GeocoderTestServer::parameter(locationIq, "addressdetails"), "1");
}

// The service reports its refusal in the body, so a good HTTP status alone does not make the
// answer usable.
TEST_F(KeyPlaceProvidersTest, GoogleAnswersWithoutStatusOkFindNothing) {
  holdKey(kGoogleGeocodingProviderId, "g-key");
  // The entry carries its location directly, a form that the relay test below reads with success,
  // so the status is what makes this answer empty.
  server.route("GET", "/maps/api/geocode/json",
               LocalHttpServer::Response{.body = R"({"status":"REQUEST_DENIED","results":[{"formatted_address":"X",
                   "location":{"lat":1,"lng":2}}]})"});
  EXPECT_TRUE(runTask(keyPlaceProvider(kGoogleGeocodingProviderId)->searchPlaces({}, "X", 12)).empty());
  EXPECT_TRUE(credentials.uses.empty());
}

TEST_F(KeyPlaceProvidersTest, AnUnreachableGoogleIsAskedThroughTheRelayWithTheKey) {
  holdKey(kGoogleGeocodingProviderId, "g-key");
  // Stays empty until the relay is called, and keeps a copy because the coroutine's own parameter
  // ends with it.
  std::optional<common::GeoRelayRequest> relayed;
  ScopedPortFill<common::GeoHostServices> relay(common::geoHostServicesPort, [&](auto& services) {
    services.relayGeoRequest = [&](common::GeoRelayRequest request) -> QCoro::Task<json> {
      relayed = request;
      co_return json::parse(R"({"status":"OK","results":[{"formatted_address":"Oslo, Norway",
                                "location":{"lat":59.9,"lng":10.7}}]})");
    };
  });
  // Replaces the address set by the fixture's server with a port where nobody listens, so the
  // direct request fails at the network level. The next fixture's server sets the address again.
  platform::Preferences::instance().setString(kGoogleGeocodingBaseUrlKey,
                                              "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  EXPECT_EQ(titles(runTask(keyPlaceProvider(kGoogleGeocodingProviderId)->searchPlaces({.languageTag = "nb-NO"},
                                                                                        "Oslo", 12))),
            (std::vector<std::string>{"Oslo"}));
  // Stops here if the relay was never called, since the lines below read through the optional.
  ASSERT_TRUE(relayed);
  EXPECT_EQ(relayed->provider, "google");
  EXPECT_EQ(relayed->mode, "search");
  EXPECT_EQ(relayed->key, "g-key");
  EXPECT_EQ(relayed->language, "nb-NO");
  EXPECT_EQ(relayed->query, "Oslo");
}

}  // namespace
}  // namespace orvane::home

namespace orvane::home {
namespace {

// The tag is cut at a hyphen or underscore, then an outdated code is replaced: iw-IL becomes iw
// and then he. A code without a successor, such as zz, stays as it is, and an empty tag stays
// empty.
TEST(CanonicalLanguageCodeTest, DeprecatedCodesGiveWayToTheirSuccessors) {
  const std::pair<const char*, const char*> cases[] = {
      {"iw-IL", "he"}, {"in", "id"}, {"ji", "yi"}, {"fr-CA", "fr"}, {"pt_BR", "pt"}, {"zz-ZZ", "zz"}, {"", ""}};
  for (const auto& [tag, code] : cases) EXPECT_EQ(canonicalLanguageCodeOf(tag), code) << tag;
}

// Calls the search function directly with a limit of 5 against a reply of seven places.
TEST_F(KeyPlaceProvidersTest, MapboxKeepsTheFirstResultsInReplyOrderInItsCanonicalLanguage) {
  holdKey(kMapboxGeocodingProviderId, "mb-token");
  json features = json::array();
  // Numbered names make a lost, added or reordered place visible in the list of titles.
  for (int i = 1; i <= 7; ++i) {
    features.push_back({{"center", {35.0 + i * 0.01, 31.7}}, {"text", "Place " + std::to_string(i)},
                        {"place_name", "Place " + std::to_string(i) + ", Israel"}});
  }
  server.route("GET", "/geocoding/v5/mapbox.places/Jerusalem.json",
               LocalHttpServer::Response{.body = json{{"features", features}}.dump()});
  // The route has no blanks in its path, so the query must be trimmed before it is encoded. The
  // outdated code iw must leave as he.
  const auto results = runTask(searchMapboxGeocoding("iw-IL", "  Jerusalem ", 5));
  EXPECT_EQ(titles(results), (std::vector<std::string>{"Place 1", "Place 2", "Place 3", "Place 4", "Place 5"}));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(GeocoderTestServer::parameter(server.requests()[0], "language"), "he");
  EXPECT_EQ(credentials.uses[kMapboxGeocodingProviderId], 1);
}

}  // namespace
}  // namespace orvane::home
