/*
 * Covers the store of place names by position and the lookup that gets such names from a reverse
 * geocoder. The first test remembers a name, reads what was saved in the preferences and loads it
 * back into an emptied cache. The second sends requests to a local server that plays both the
 * reverse service and the backend, first directly and then through the relay. Cache and
 * preferences outlast a test, so the fixture clears them.
 */
#include "home/search/place_name_cache.h"

#include <gtest/gtest.h>

#include "common/net/ports.h"
#include "home/search/geo_relay.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

// A reverse answer as the service gives it for central Berlin.
constexpr const char* kBerlinReply = R"({
  "place_id": 1, "lat": "52.5200", "lon": "13.4049",
  "display_name": "Rotes Rathaus, Rathausstraße, Mitte, Berlin, 10178, Deutschland",
  "address": {"road": "Rathausstraße", "suburb": "Mitte", "borough": "Mitte", "city": "Berlin",
              "state": "Berlin", "postcode": "10178", "country": "Deutschland", "country_code": "de"}})";

// The same place from the relay, in the relay's envelope.
constexpr const char* kRelayedReply = R"({"result": {"status": 200, "body": {
  "display_name": "Golden Gate Bridge, San Francisco, California, 94129, United States",
  "address": {"city": "San Francisco", "country": "United States", "country_code": "us"}}}})";

class PlaceNameCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlaceNameCache::resetForTesting();
    // The stored list is removed separately from the cache in memory, so that names saved earlier
    // cannot be loaded.
    platform::Preferences::instance().remove(PlaceNameCache::kPreferenceKey);
  }
  void TearDown() override { PlaceNameCache::resetForTesting(); }
};

TEST_F(PlaceNameCacheTest, RemembersNamesAcrossARestart) {
  EXPECT_EQ(PlaceNameCache::lookupPlaceName(52.52, 13.40), std::nullopt) << "absent";
  PlaceNameCache::rememberPlaceName("", 52.52, 13.40);
  EXPECT_FALSE(PlaceNameCache::exists()) << "an empty name changes nothing";
  EXPECT_FALSE(platform::Preferences::instance().containsKey(PlaceNameCache::kPreferenceKey));

  PlaceNameCache::rememberPlaceName("Mitte, Berlin", 52.52007, 13.40495);
  // The position asked for is 0.005 degrees of latitude, some 550 m, north of the remembered one
  // and still gets its name.
  EXPECT_EQ(PlaceNameCache::lookupPlaceName(52.5250, 13.4050), "Mitte, Berlin");

  const std::string stored = platform::Preferences::instance().getString(PlaceNameCache::kPreferenceKey).value_or("");
  // Coordinates are cut to four decimals, not rounded: 52.52007 is stored as 52.52, where rounding
  // would give 52.5201. Comparing parsed JSON keeps key order and spacing out of the check.
  EXPECT_EQ(nlohmann::json::parse(stored),
            nlohmann::json::parse(R"([{"first":52.52,"last":13.4049,"region":"Mitte, Berlin"}])"));
  // Stands in for a restart: the memory is emptied and then filled from nothing but the stored
  // text.
  PlaceNameCache::resetForTesting();
  PlaceNameCache::placeNameCacheFromJson(nlohmann::json::parse(stored));
  EXPECT_EQ(PlaceNameCache::lookupPlaceName(52.52003, 13.40492), "Mitte, Berlin");

  // A bad stored list leaves the cache as it was.
  EXPECT_THROW(PlaceNameCache::placeNameCacheFromJson(nlohmann::json::parse(R"([{"first":1}])")),
               std::invalid_argument);
  EXPECT_EQ(PlaceNameCache::lookupPlaceName(52.52003, 13.40492), "Mitte, Berlin");
}

TEST_F(PlaceNameCacheTest, NamesAPositionFromTheReverseServiceOrItsRelay) {
  testing::LocalHttpServer server;
  server.route("GET", "/reverse", {.body = kBerlinReply});
  server.route("GET", "/gone", {.status = 503, .body = "busy"});
  server.route("GET", "/empty", {.body = R"({"error":"Unable to geocode"})"});
  server.route("POST", "/functions/orvaneGeoRelay", {.body = kRelayedReply});
  // The relay finds its backend through this preference. The direct requests don't need it, as
  // they get a full URL.
  platform::Preferences::instance().setString("backend.endpoint", server.baseUrl());

  const auto fetch = [&](const std::string& path) {
    return testing::runTask(fetchReversePlaceName(server.url(path + "?lat=52.52&lon=13.4049"), 52.52, 13.4049, "de"));
  };
  EXPECT_EQ(fetch("/reverse"), (ReverseNameResult{"Mitte, Berlin", 2}));
  // Looked at before the next fetch, after which the last request would be a different one.
  const testing::RecordedRequest& asked = server.requests().back();
  EXPECT_EQ(asked.header("Accept"), "application/json");
  EXPECT_TRUE(asked.header("User-Agent").value_or("").starts_with("Orvane Zuzur"));
  EXPECT_EQ(fetch("/gone"), ReverseNameResult{}) << "a status other than 200 gives nothing";
  EXPECT_EQ(fetch("/empty"), ReverseNameResult{}) << "an answer without an address gives nothing";

  {
    // While the host is blocked the relay answers.
    testing::ScopedPortFill fill(common::geoHostServicesPort, [](common::GeoHostServices& services) {
      // Says yes for any host, so the same /reverse address that answered directly above now goes
      // through the relay.
      services.isGeoHostBlocked = [](const std::string&) { return true; };
      services.relayGeoRequest = [](common::GeoRelayRequest request) { return relayGeoRequest(std::move(request)); };
    });
    // The relay's reply names another city than the direct one, which shows where the answer came
    // from. Its address has no state, so California can only be taken from display_name.
    EXPECT_EQ(fetch("/reverse"), (ReverseNameResult{"San Francisco, California", 2}));
    // The relayed call is the last one recorded, and its body carries the language passed to the
    // fetch.
    const nlohmann::json relayBody = nlohmann::json::parse(server.requests().back().body);
    EXPECT_EQ(relayBody["provider"], "osm");
    EXPECT_EQ(relayBody["mode"], "reverse");
    EXPECT_EQ(relayBody["language"], "de");
  }
  platform::Preferences::instance().remove("backend.endpoint");
}

}  // namespace
}  // namespace orvane::home
