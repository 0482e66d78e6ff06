#include "home/search/geocoders/open_geocoder_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "common/net/ports.h"
#include "home/search/blocked_host_registry.h"
#include "home/search/geocoders/geocoder_hosts.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "home/search/geocoders/geocoder_test_server.h"

namespace orvane::home {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using testing::GeocoderTestServer;

// The coordinates come with the longitude first, so [13.4,52.5] must turn into the point 52.5,
// 13.4.
constexpr const char* kPhotonBerlin =
    R"({"features":[{"geometry":{"coordinates":[13.4,52.5]},
        "properties":{"name":"Berlin","countrycode":"DE","osm_key":"place","osm_value":"city","country":"Germany"}}]})";

// Holding the server as a member gives each test fresh base URLs, an empty registry and no earlier
// Nominatim request to wait for.
class OpenGeocoderRequestsTest : public ::testing::Test {
 protected:
  BlockedHostRegistry& hosts() { return BlockedHostRegistry::instance(); }
  GeocoderTestServer server;
};

TEST_F(OpenGeocoderRequestsTest, PhotonAsksWithTheBiasAndTheMapSearchHeaders) {
  server.route("GET", "/api/", LocalHttpServer::Response{.body = kPhotonBerlin});
  // The first coordinate of the bias point is the latitude, and the tag carries a region that the
  // request must drop.
  const auto candidates = runTask(photonSearch("Berlin", common::GeoPoint{52.51, 13.38}, "de-AT"));
  ASSERT_TRUE(candidates);
  ASSERT_EQ(candidates->size(), 1u);
  EXPECT_EQ((*candidates)[0].result.title, "Berlin");
  EXPECT_EQ((*candidates)[0].result.point, (common::GeoPoint{52.5, 13.4}));

  ASSERT_EQ(server.requests().size(), 1u);
  const auto& request = server.requests()[0];
  EXPECT_EQ(GeocoderTestServer::parameter(request, "q"), "Berlin");
  EXPECT_EQ(GeocoderTestServer::parameter(request, "limit"), "20");
  EXPECT_EQ(GeocoderTestServer::parameter(request, "lang"), "de");
  // The bias is written with four decimals, so 52.51 is sent as 52.5100.
  EXPECT_EQ(GeocoderTestServer::parameter(request, "lat"), "52.5100");
  EXPECT_EQ(GeocoderTestServer::parameter(request, "lon"), "13.3800");
  EXPECT_EQ(request.header("Accept"), "application/json");
  EXPECT_EQ(request.header("User-Agent"), "OrvaneViviz/1.2.1 (map search; https://orvane.app)");
}

// The ampersand would end the parameter and start another if it were sent bare, so the whole text
// has to come back as one value.
TEST_F(OpenGeocoderRequestsTest, QueriesArePercentEncodedAsComponents) {
  server.route("GET", "/api/", LocalHttpServer::Response{.body = R"({"features":[]})"});
  EXPECT_EQ(runTask(photonSearch("A&B + Café", std::nullopt, "pt-BR"))->size(), 0u);
  const auto& request = server.requests()[0];
  EXPECT_EQ(GeocoderTestServer::parameter(request, "q"), "A&B + Café");
  // For pt-BR no language is sent at all, whereas de-AT above was sent as de.
  EXPECT_FALSE(GeocoderTestServer::hasParameter(request, "lang"));
  // Without a bias point the position parameters are left out, not sent as zeros.
  EXPECT_FALSE(GeocoderTestServer::hasParameter(request, "lat"));
}

// Separates two outcomes that both yield no places: a failure, which carries its reason, and a
// query that was deliberately not sent, which is a success with an empty list.
TEST_F(OpenGeocoderRequestsTest, PhotonFailuresYieldNoneAndQueriesItMayNotAskYieldEmpty) {
  struct Case {
    LocalHttpServer::Response response;
    bool failed;
    // Compared only for the cases that fail; the successful case leaves the default.
    common::SourceErrorKind why = common::SourceErrorKind::unknown;
  };
  // The first case has a perfectly good body, so the HTTP status alone must make it fail. The next
  // three are cut-off JSON, features that are not a list, and a list in place of the outer map.
  // The last is a sound reply that found nothing.
  const std::vector<Case> cases{
      {{.status = 500, .body = kPhotonBerlin}, true, common::SourceErrorKind::httpStatus},
      {{.body = "{\"features\": "}, true, common::SourceErrorKind::badReply},
      {{.body = R"({"features":{}})"}, true, common::SourceErrorKind::badReply},
      {{.body = R"([])"}, true, common::SourceErrorKind::badReply},
      {{.body = R"({"features":[]})"}, false},
  };
  for (const Case& c : cases) {
    server.route("GET", "/api/", c.response);
    const auto answer = runTask(photonSearch("Berlin", std::nullopt, "en"));
    EXPECT_EQ(!answer.ok(), c.failed) << c.response.body;
    // The error exists only in a failed answer, so it is read behind this check.
    if (!answer) {
      EXPECT_EQ(answer.error().kind, c.why) << c.response.body;
      EXPECT_EQ(answer.error().source, "Photon");
    }
  }
  // An HTTP answer of any status keeps the host usable.
  EXPECT_FALSE(hosts().isHostBlocked("127.0.0.1"));

  // Remembers the count after the requests above, so the check below shows that none of the next
  // queries was sent.
  const std::size_t asked = server.requests().size();
  // A single letter, a blank, an English and a Chinese military term; the answer must be a
  // success, not a failure.
  for (const char* query : {"B", " ", "Military museum", "军事基地"}) {
    const auto answer = runTask(photonSearch(query, std::nullopt, "en"));
    ASSERT_TRUE(answer) << query;
    EXPECT_TRUE(answer->empty()) << query;
  }
  EXPECT_EQ(server.requests().size(), asked);
}

// One failure may be chance, so the host stays usable until the second one in a row.
TEST_F(OpenGeocoderRequestsTest, TwoPhotonNetworkFailuresInARowBlockItsHost) {
  // Nobody listens on this port, so the connection is refused and no HTTP answer arrives.
  platform::Preferences::instance().setString(kPhotonBaseUrlKey,
                                              "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  EXPECT_FALSE(runTask(photonSearch("Berlin", std::nullopt, "en")));
  EXPECT_FALSE(hosts().isHostBlocked("127.0.0.1"));
  EXPECT_FALSE(runTask(photonSearch("Berlin", std::nullopt, "en")));
  EXPECT_TRUE(hosts().isHostBlocked("127.0.0.1"));

  // Blocked and not yet due for a retry: skipped, an empty list.
  platform::Preferences::instance().setString(kPhotonBaseUrlKey, server.baseUrl());
  // The server could answer now, so an empty list can only come from skipping. It also shows that
  // the block holds for the host name whatever the port.
  server.route("GET", "/api/", LocalHttpServer::Response{.body = kPhotonBerlin});
  const auto skipped = runTask(photonSearch("Berlin", std::nullopt, "en"));
  ASSERT_TRUE(skipped);
  EXPECT_TRUE(skipped->empty());
  EXPECT_EQ(server.requestCount("/api/"), 0u);
}

// Goes from refused to answered to refused: the count rises to 1, falls back to 0 and rises to 1
// again, which is below the two that block.
TEST_F(OpenGeocoderRequestsTest, AnAnswerBetweenTwoPhotonFailuresStartsTheCountAgain) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort());
  auto& prefs = platform::Preferences::instance();
  server.route("GET", "/api/", LocalHttpServer::Response{.status = 503});
  prefs.setString(kPhotonBaseUrlKey, refused);
  EXPECT_FALSE(runTask(photonSearch("Berlin", std::nullopt, "en")));
  prefs.setString(kPhotonBaseUrlKey, server.baseUrl());
  // A 503 is still a failed search for the caller, but it proves that the host can be reached, and
  // that is what clears the count.
  EXPECT_FALSE(runTask(photonSearch("Berlin", std::nullopt, "en")));
  prefs.setString(kPhotonBaseUrlKey, refused);
  EXPECT_FALSE(runTask(photonSearch("Berlin", std::nullopt, "en")));
  EXPECT_FALSE(hosts().isHostBlocked("127.0.0.1"));
}

// Nominatim is asked directly first; the relay is a fallback for when the service cannot be
// reached.
TEST_F(OpenGeocoderRequestsTest, NominatimGoesThroughTheFetchWithRelay) {
  // The coordinates are strings in this reply. The class and type together decide the kind, and a
  // city counts as a town.
  server.route("GET", "/search",
               LocalHttpServer::Response{.body = R"([{"lat":"48.85","lon":"2.35","display_name":"Paris, France",
                                                     "class":"place","type":"city","importance":0.9}])"});
  const auto candidates = runTask(nominatimSearch("Paris", "pt-BR"));
  ASSERT_TRUE(candidates);
  ASSERT_EQ(candidates->size(), 1u);
  EXPECT_EQ((*candidates)[0].kind, PlaceKind::town);
  const auto& request = server.requests()[0];
  // English is added behind the user's language as a second choice.
  EXPECT_EQ(GeocoderTestServer::parameter(request, "accept-language"), "pt-BR,en");
  EXPECT_EQ(GeocoderTestServer::parameter(request, "namedetails"), "1");
  EXPECT_EQ(GeocoderTestServer::parameter(request, "format"), "json");
  // Checks only that some user agent is sent, not its text.
  EXPECT_TRUE(request.header("User-Agent"));

  // A map instead of a list, or an HTTP error (not relayed), fails.
  server.route("GET", "/search", LocalHttpServer::Response{.body = R"({"error":"busy"})"});
  const auto busy = runTask(nominatimSearch("Paris", "en"));
  EXPECT_FALSE(busy);
  if (!busy) EXPECT_EQ(busy.error().kind, common::SourceErrorKind::badReply);
  // The server did answer, so the relay is not tried, and the error can only be reported as
  // unknown.
  server.route("GET", "/search", LocalHttpServer::Response{.status = 429});
  const auto limited = runTask(nominatimSearch("Paris", "en"));
  EXPECT_FALSE(limited);
  // The fetch with relay keeps no status.
  if (!limited) EXPECT_EQ(limited.error().kind, common::SourceErrorKind::unknown);
}

TEST_F(OpenGeocoderRequestsTest, AnUnreachableNominatimIsAskedThroughTheBackendRelay) {
  // Filled by the relay below; still empty after the search if the relay was never asked.
  std::optional<common::GeoRelayRequest> relayed;
  orvane::testing::ScopedPortFill<common::GeoHostServices> relay(common::geoHostServicesPort, [&](auto& services) {
    // The parsed JSON takes the place of the direct reply and is read in the same way.
    services.relayGeoRequest = [&](common::GeoRelayRequest request) -> QCoro::Task<json> {
      relayed = request;
      co_return json::parse(R"([{"lat":"35.36","lon":"138.73","display_name":"富士山, 日本","type":"peak",
                                 "class":"natural"}])");
    };
  });
  // Overrides the address the fixture set, so that the direct request fails before any HTTP
  // answer.
  platform::Preferences::instance().setString(kNominatimBaseUrlKey,
                                              "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  const auto candidates = runTask(nominatimSearch("富士山", "zh-CN"));
  ASSERT_TRUE(candidates);
  ASSERT_EQ(candidates->size(), 1u);
  // The class natural decides the kind here, as place did for the town above.
  EXPECT_EQ((*candidates)[0].kind, PlaceKind::natural);
  ASSERT_TRUE(relayed);
  EXPECT_EQ(relayed->provider, "osm");
  EXPECT_EQ(relayed->mode, "search");
  EXPECT_EQ(relayed->query, "富士山");
  EXPECT_EQ(relayed->language, "zh-CN,en");
  EXPECT_EQ(relayed->limit, 20);
  // Nominatim works without a key, so the relay must be given none.
  EXPECT_FALSE(relayed->key);
}

// First tests the pure calculation with made-up times, then the real delay between two searches.
TEST_F(OpenGeocoderRequestsTest, NominatimRequestsStartASecondApart) {
  using std::chrono::milliseconds;
  // Any fixed moment will do, since only the distance to the second argument counts.
  const auto start = std::chrono::steady_clock::time_point(std::chrono::seconds(100));
  // With no earlier request there is nothing to wait for.
  EXPECT_EQ(nominatimSpacingWait(std::nullopt, start), milliseconds(0));
  // The wait is what remains of one second: 1000 less 300 gives 700. Once the second has passed it
  // is zero and does not turn negative, as the 2500 case shows.
  EXPECT_EQ(nominatimSpacingWait(start, start + milliseconds(300)), milliseconds(700));
  EXPECT_EQ(nominatimSpacingWait(start, start + milliseconds(1000)), milliseconds(0));
  EXPECT_EQ(nominatimSpacingWait(start, start + milliseconds(2500)), milliseconds(0));

  server.route("GET", "/search", LocalHttpServer::Response{.body = "[]"});
  // Taken before the first search, so the span below includes the full gap between the two starts.
  const auto before = std::chrono::steady_clock::now();
  runTask(nominatimSearch("Paris", "en"));
  runTask(nominatimSearch("Lyon", "en"));
  // Only a lower bound is checked, because a slow machine may take longer.
  EXPECT_GE(std::chrono::steady_clock::now() - before, milliseconds(1000));
  EXPECT_EQ(server.requestCount("/search"), 2u);
}

// Unlike Photon, this service is blocked after a single failure, though an HTTP error status does
// not count as one.
TEST_F(OpenGeocoderRequestsTest, So360AsksOnlyForChineseQueriesAndOneFailureBlocksIt) {
  server.route("GET", "/newapi",
               LocalHttpServer::Response{.body = R"({"poi":[{"name":"故宫","x":"116.39","y":"39.91","type":"风景名胜"}]})"});
  // No Chinese characters, too short with a single one, and a Chinese term for a secret archive;
  // none of them may be sent.
  for (const char* query : {"Beijing", "故", "机密档案馆"}) {
    const auto answer = runTask(so360Search(query));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->empty()) << query;
  }
  EXPECT_EQ(server.requestCount("/newapi"), 0u);

  const auto found = runTask(so360Search("故宫"));
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 1u);
  EXPECT_EQ(GeocoderTestServer::parameter(server.requests()[0], "keyword"), "故宫");
  EXPECT_EQ(GeocoderTestServer::parameter(server.requests()[0], "sid"), "1000");
  // This request must not carry the app's own user agent that Photon gets. The header may also be
  // missing, which reads as empty here.
  EXPECT_FALSE(server.requests()[0].header("User-Agent").value_or("").starts_with("OrvaneViviz"));

  // An HTTP error fails without blocking; bad JSON fails and blocks.
  server.route("GET", "/newapi", LocalHttpServer::Response{.status = 502});
  const auto refused = runTask(so360Search("故宫"));
  EXPECT_FALSE(refused);
  // Compares the whole error, so both the source name and the status are checked.
  if (!refused) EXPECT_EQ(refused.error(), common::sourceErrorOfStatus("360 map", 502));
  EXPECT_FALSE(hosts().isHostBlocked("127.0.0.1"));
  server.route("GET", "/newapi", LocalHttpServer::Response{.body = "<html>"});
  const auto garbled = runTask(so360Search("故宫"));
  EXPECT_FALSE(garbled);
  if (!garbled) EXPECT_EQ(garbled.error().kind, common::SourceErrorKind::badReply);
  EXPECT_TRUE(hosts().isHostBlocked("127.0.0.1"));
  const auto skipped = runTask(so360Search("故宫"));
  ASSERT_TRUE(skipped);
  EXPECT_TRUE(skipped->empty());
  // The found, refused and garbled searches reached the server; the last one was skipped because
  // of the block.
  EXPECT_EQ(server.requestCount("/newapi"), 3u);
}

// A timeout counts as a network failure and blocks the host at once.
TEST_F(OpenGeocoderRequestsTest, So360TimesOutAfterFiveSecondsAndIsBlocked) {
  // The body is sound, so the delay of 7 seconds is the only thing that can make the search fail.
  server.route("GET", "/newapi",
               LocalHttpServer::Response{.body = R"({"poi":[]})", .delay = std::chrono::milliseconds(7000)});
  // The test waits up to 15 seconds, longer than both the timeout and the delay, so that the
  // search ends by its own limit.
  const auto late = runTask(so360Search("故宫"), std::chrono::seconds(15));
  EXPECT_FALSE(late);
  if (!late) EXPECT_EQ(late.error().kind, common::SourceErrorKind::timeout);
  EXPECT_TRUE(hosts().isHostBlocked("127.0.0.1"));
}

// Here the request goes to the app's backend, whose address and keys come from preferences that
// this test sets itself.
TEST_F(OpenGeocoderRequestsTest, ThePlaceTableIsAskedThroughTheBackendFunction) {
  auto& prefs = platform::Preferences::instance();
  // The address has a path of its own, and the function's path must be appended to it and not
  // replace it.
  prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
  prefs.setString(common::kBackendApplicationIdKey, "app-id");
  prefs.setString(common::kBackendRestKeyKey, "rest-key");
  server.route("POST", "/parse/functions/orvaneSearchGeoNames",
               LocalHttpServer::Response{.body = R"({"result":[{"title":"黄山","latitude":30.13,"longitude":118.17,
                                                   "featureCode":"T.MT"}]})"});
  const auto candidates = runTask(placeTableSearch("黄山", common::GeoPoint{30, 118}, "zh-CN"));
  ASSERT_TRUE(candidates);
  ASSERT_EQ(candidates->size(), 1u);
  EXPECT_EQ((*candidates)[0].source, PlaceSource::chinaTable);
  const auto& request = server.requests()[0];
  EXPECT_EQ(request.header("X-Parse-Application-Id"), "app-id");
  EXPECT_EQ(request.header("X-Parse-REST-API-Key"), "rest-key");
  EXPECT_EQ(request.header("Content-Type"), "application/json");
  // The position was given as floating-point numbers; the JSON library compares 30.0 and 30 as
  // equal.
  EXPECT_EQ(json::parse(request.body),
            json::parse(R"({"query":"黄山","language":"zh-CN","limit":20,"latitude":30,"longitude":118})"));

  // From here on the two failures differ: first an HTTP error, then a good status whose result is
  // a number and not a list.
  server.route("POST", "/parse/functions/orvaneSearchGeoNames", LocalHttpServer::Response{.status = 400});
  EXPECT_FALSE(runTask(placeTableSearch("黄山", std::nullopt, "zh-CN")));
  server.route("POST", "/parse/functions/orvaneSearchGeoNames", LocalHttpServer::Response{.body = R"({"result":5})"});
  EXPECT_FALSE(runTask(placeTableSearch("黄山", std::nullopt, "zh-CN")));

  // Without a backend address nothing is asked.
  prefs.setString(common::kBackendEndpointKey, "");
  const auto unasked = runTask(placeTableSearch("黄山", std::nullopt, "zh-CN"));
  ASSERT_TRUE(unasked);
  EXPECT_TRUE(unasked->empty());
  // The three requests are the found one and the two failures; the search without an address added
  // none.
  EXPECT_EQ(server.requests().size(), 3u);
  // Preferences outlive the test, while the server behind this address does not.
  prefs.remove(common::kBackendEndpointKey);
}

}  // namespace
}  // namespace orvane::home
