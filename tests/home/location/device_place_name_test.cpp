/*
 * Checks how the device's coordinates become a place name, with a local HTTP server answering in
 * place of the Nominatim reverse geocoder. Each update() runs one whole lookup for the service's
 * coordinates: a name remembered for a nearby point is used at once, otherwise a request is sent,
 * and a good answer is remembered and shown if the device is still near. Requests are held back by
 * a spacing between them and by a ten-second pause for the same point. The fixture clears the
 * cache and the spacing before each test.
 */
#include "home/location/device_place_name.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>

#include "common/context/location_service.h"
#include "home/search/geocoders/geocoder_hosts.h"
#include "home/search/place_name_cache.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

// Mitte is both suburb and borough here, and Berlin both city and state, yet the expected name
// "Mitte, Berlin" has each of them once.
constexpr const char* kMitteReply = R"({
  "display_name": "Rotes Rathaus, Rathausstraße, Mitte, Berlin, 10178, Deutschland",
  "address": {"suburb": "Mitte", "borough": "Mitte", "city": "Berlin", "state": "Berlin",
              "postcode": "10178", "country": "Deutschland", "country_code": "de"}})";

class DevicePlaceNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlaceNameCache::resetForTesting();
    resetDevicePlaceNameSpacingForTesting();
    auto& preferences = platform::Preferences::instance();
    // The stored copy has to go as well as the loaded cache, or names saved by an earlier test
    // could be read back.
    preferences.remove(PlaceNameCache::kPreferenceKey);
    // The handler reads status, body and delay when a request arrives, so a test can change them
    // between updates without setting up the route again.
    server.route("GET", "/reverse", [this](const testing::RecordedRequest&) {
      return testing::LocalHttpServer::Response{.status = status, .body = body, .delay = delay};
    });
    preferences.setString(kNominatimBaseUrlKey, server.baseUrl());
    service.deviceLatitude = 52.52007;
    service.deviceLongitude = 13.40495;
  }
  void TearDown() override {
    platform::Preferences::instance().remove(kNominatimBaseUrlKey);
    platform::Preferences::instance().remove(PlaceNameCache::kPreferenceKey);
    PlaceNameCache::resetForTesting();
  }
  int reverseRequests() const {
    int count = 0;
    for (const auto& request : server.requests()) count += request.path == "/reverse" ? 1 : 0;
    return count;
  }
  void update() { testing::runTask(updateDevicePlaceName(service)); }

  testing::LocalHttpServer server;
  int status = 200;
  std::string body = kMitteReply;
  std::chrono::milliseconds delay{0};
  // An instance of its own, not the shared one, so the name and the time of the last lookup start
  // out unset in each test.
  common::LocationService service;
};

TEST_F(DevicePlaceNameTest, AskedNameIsShownRememberedAndReusedWithoutAnotherRequest) {
  service.devicePlaceName = "Somewhere else";
  update();
  EXPECT_EQ(service.devicePlaceName, "Mitte, Berlin");
  ASSERT_EQ(reverseRequests(), 1);
  const std::string query = server.requests().back().query;
  // Coordinates are sent with four decimals: 52.52007 goes out as 52.5201 and 13.40495 as 13.4049.
  // The & in the second check marks the end of the value, so an unrounded 13.40495 would not
  // match.
  EXPECT_NE(query.find("lat=52.5201"), std::string::npos) << query;
  EXPECT_NE(query.find("lon=13.4049&"), std::string::npos) << query;
  EXPECT_NE(query.find("format=json"), std::string::npos) << query;
  EXPECT_NE(query.find("accept-language=en"), std::string::npos) << "no UI context: English; " << query;
  EXPECT_EQ(PlaceNameCache::lookupPlaceName(52.52007, 13.40495), "Mitte, Berlin");
  EXPECT_TRUE(platform::Preferences::instance().containsKey(PlaceNameCache::kPreferenceKey));

  // A few hundred metres on, the remembered name answers at once.
  service.devicePlaceName = "Stale";
  // About 0.0049 degrees further north, some 550 m, which is still near enough for the remembered
  // name.
  service.deviceLatitude = 52.5250;
  update();
  EXPECT_EQ(service.devicePlaceName, "Mitte, Berlin");
  EXPECT_EQ(reverseRequests(), 1);
}

TEST_F(DevicePlaceNameTest, FailuresKeepTheShownNameAndTheSamePointIsNotAskedAgainWithinTenSeconds) {
  struct Case {
    const char* what;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"a refused request", 503, "busy"},
      {"an answer without an address", 200, R"({"error":"Unable to geocode"})"},
      {"an answer that is not JSON", 200, "<html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases ask for the same point, so both the spacing and the time of the last lookup are
    // cleared; otherwise the previous case would hold back this one's request.
    resetDevicePlaceNameSpacingForTesting();
    service.lastPlaceLookupAt.reset();
    status = c.status;
    body = c.body;
    service.devicePlaceName = "Mitte, Berlin";
    const int before = reverseRequests();
    update();
    EXPECT_EQ(service.devicePlaceName, "Mitte, Berlin");
    EXPECT_EQ(reverseRequests(), before + 1);
    update();
    EXPECT_EQ(reverseRequests(), before + 1) << "a repeat within 10 s is skipped";
  }

  // Ten seconds later the same point is asked again.
  status = 200;
  body = kMitteReply;
  service.devicePlaceName.reset();
  resetDevicePlaceNameSpacingForTesting();
  // The last lookup is moved 11 s back instead of waiting. The time is set even though that lookup
  // failed, which is also why the repeats above were skipped.
  service.lastPlaceLookupAt = *service.lastPlaceLookupAt - base::Duration::seconds(11);
  update();
  EXPECT_EQ(service.devicePlaceName, "Mitte, Berlin");
}

TEST_F(DevicePlaceNameTest, ReverseRequestsStartAtLeastASecondApart) {
  // A failed answer leaves no name to reuse and the second point is far from the first, so the
  // second update has to send its own request.
  status = 503;
  update();
  // Taken after the first update has ended, so later than its request started. The measured gap
  // can therefore be a little under a second, hence the 900 ms.
  const auto first = std::chrono::steady_clock::now();
  service.deviceLatitude = 48.8566;
  service.deviceLongitude = 2.3522;
  update();
  EXPECT_EQ(reverseRequests(), 2);
  EXPECT_GE(std::chrono::steady_clock::now() - first, std::chrono::milliseconds(900));
}

TEST_F(DevicePlaceNameTest, ANameThatArrivesAfterTheDeviceMovedFarIsRememberedForItsPointOnly) {
  // The answer takes 300 ms and the device moves after 50, while update() is still waiting. The
  // name then belongs to a point some 400 km away and must not be shown.
  delay = std::chrono::milliseconds(300);
  QTimer::singleShot(50, [this] { service.deviceLatitude = 48.8566; });
  update();
  EXPECT_FALSE(service.devicePlaceName);
  // Remembered under the coordinates that were asked for, not under those the device has now.
  EXPECT_EQ(PlaceNameCache::lookupPlaceName(52.52007, 13.40495), "Mitte, Berlin");
}

TEST_F(DevicePlaceNameTest, NoPositionAsksNothing) {
  service.deviceLatitude = 0;
  service.deviceLongitude = 0;
  update();
  EXPECT_EQ(reverseRequests(), 0);
  EXPECT_FALSE(service.devicePlaceName);
}

}  // namespace
}  // namespace orvane::home
