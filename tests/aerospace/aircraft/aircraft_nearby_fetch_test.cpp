// The poll over the listed sources: custom endpoints with their key and
// headers, world-wide dumps, a local receiver with its supplement, and the
// sources this build cannot read.
#include "aerospace/aircraft/aircraft_nearby_fetch.h"

#include <gtest/gtest.h>

#include "aerospace/aircraft/aircraft_feed_request_log.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using Kind = AircraftSourceKind;
using testing::LocalHttpServer;

// Builds a feed answer by hand. The hex text is inserted without escaping, so it must not contain
// quotes or backslashes. Every row has ground speed, track and geometric altitude, which the
// receiver test relies on; no rows give a valid empty list.
std::string aircraftJson(const std::vector<std::tuple<std::string, double, double>>& rows) {
  std::string body = R"({"ac":[)";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& [hex, lat, lon] = rows[i];
    if (i > 0) body += ",";
    body += R"({"hex":")" + hex + R"(","lat":)" + std::to_string(lat) + R"(,"lon":)" + std::to_string(lon) +
            R"(,"alt_baro":30000,"alt_geom":30400,"gs":420,"track":45,"seen_pos":0.5})";
  }
  return body + "]}";
}

class AircraftNearbyFetchTest : public ::testing::Test {
 protected:
  // Points the three network sources at this test's own server. The preferences are a shared
  // instance that outlives a test, so the URLs are written again each time and replace those of an
  // earlier server.
  void SetUp() override {
    platform::Preferences& prefs = platform::Preferences::instance();
    prefs.setString(kAirplanesLiveUrlKey, server.url("/airplanes?lat={lat}&lon={lon}&dist={radius}"));
    prefs.setString(kAdsbFiUrlKey, server.url("/adsbfi?lat={lat}&lon={lon}&dist={radius}"));
    prefs.setString(kAdsbLolUrlKey, server.url("/adsblol?lat={lat}&lon={lon}&dist={radius}"));
    context.rotation = &rotation;
    context.motionRegistry = &motion;
    context.readers = &readers;
  }

  // Every query is centred on 48, 11 with a radius of 40 nautical miles; the coordinates in the
  // tests are chosen around that point.
  NearbyAircraftQuery queryOf(std::vector<Kind> sources) {
    return {.sources = std::move(sources), .latitude = 48, .longitude = 11, .radiusNm = 40};
  }

  LocalHttpServer server;
  AircraftSourceRotation rotation;
  AircraftMotionRegistry motion;
  AircraftSourceReaders readers;
  // The context holds plain pointers to the members above. Being declared last it is destroyed
  // first, so those pointers stay valid for its whole life.
  NearbyAircraftContext context;
};

TEST_F(AircraftNearbyFetchTest, ACustomEndpointGetsItsEncodedKeyAndHeaders) {
  server.route("GET", "/custom", {.body = aircraftJson({{"a1", 48.1, 11.1}})});
  AircraftSourceEndpoint endpoint;
  endpoint.urlTemplate = server.url("/custom?key={key}&lat={lat}&r={radiusKm}");
  endpoint.apiKey = "k y&1";
  endpoint.headers = {{"x-api-key", "{key}"}, {"Accept", "application/json"}};
  context.customEndpoint = endpoint;
  const NearbyAircraftResult result = testing::runTask(fetchNearbyAircraft(context, queryOf({Kind::custom})));
  ASSERT_EQ(result.aircraft.size(), 1u);
  EXPECT_EQ(result.source, Kind::custom);
  const testing::RecordedRequest& request = server.requests().back();
  // In the URL the key is percent-encoded, the space as %20 and the ampersand as %26, so it cannot
  // split the query. The radius is converted: 40 nautical miles times 1.852 is 74.08 km, sent as
  // 74.
  EXPECT_EQ(request.query, "key=k%20y%261&lat=48.0&r=74");
  // The same placeholder in a header is filled with the raw key, since URL encoding there would
  // change its value.
  EXPECT_EQ(request.header("x-api-key"), "k y&1");
  EXPECT_EQ(request.header("Accept"), "application/json");
}

TEST_F(AircraftNearbyFetchTest, AWorldWideDumpIsCutToTheQueryRadius) {
  // The dump URL has no placeholders, so the cut has to happen after the download. "near" lies
  // roughly 14 nautical miles from the centre, while "far" is 8 degrees further south, which alone
  // is about 480.
  server.route("GET", "/dump", {.body = aircraftJson({{"near", 48.2, 11.2}, {"far", 40, 0}})});
  context.customEndpoint = AircraftSourceEndpoint{.urlTemplate = server.url("/dump"), .globalDump = true};
  const NearbyAircraftResult result = testing::runTask(fetchNearbyAircraft(context, queryOf({Kind::custom})));
  ASSERT_EQ(result.aircraft.size(), 1u);
  EXPECT_EQ(result.aircraft[0].icao, "near");
}

TEST_F(AircraftNearbyFetchTest, ThePlainCustomUrlIsReadAsAdsbJson) {
  server.route("GET", "/plain", {.body = aircraftJson({{"p1", 48, 11}})});
  // No custom endpoint is set in this test, so the plain URL is what the custom source uses. Once
  // it is cleared, the only listed source has nothing to ask and the fetch throws.
  context.customUrl = server.url("/plain?lat={lat}");
  EXPECT_EQ(testing::runTask(fetchNearbyAircraft(context, queryOf({Kind::custom}))).aircraft.size(), 1u);
  context.customUrl.clear();
  EXPECT_THROW(testing::runTask(fetchNearbyAircraft(context, queryOf({Kind::custom}))), AircraftFetchError);
}

TEST_F(AircraftNearbyFetchTest, SourcesThisBuildCannotReadFailAsNotAvailableAndTheNextAnswers) {
  server.route("GET", "/adsbfi", {.body = aircraftJson({{"n1", 48, 11}})});
  // The fetch writes to the shared log, which may already hold entries from other tests, so the
  // checks below count back from its end.
  AircraftFeedRequestLog& log = AircraftFeedRequestLog::instance();
  const NearbyAircraftResult result = testing::runTask(
      fetchNearbyAircraft(context, queryOf({Kind::fr24, Kind::rtlSdr, Kind::tcpSbs, Kind::adsbFi})));
  EXPECT_EQ(result.source, Kind::adsbFi);
  const auto& entries = log.entries();
  ASSERT_GE(entries.size(), 4u);
  // The last four entries are the three failures and then the answer from adsbFi, which the
  // condition i + 1 < size leaves out. The size assertion above keeps the unsigned subtraction
  // from wrapping around.
  for (std::size_t i = entries.size() - 4; i + 1 < entries.size(); ++i) {
    EXPECT_FALSE(entries[i].ok);
    EXPECT_EQ(entries[i].text, "not available") << entries[i].label;
  }
  EXPECT_EQ(rotation.backoffs.size(), 3u) << "each failure backs its source off";

  // This URL does have a route on the server, so the failure must come from the feed format and
  // not from a dead address.
  context.customEndpoint = AircraftSourceEndpoint{.urlTemplate = server.url("/adsbfi"),
                                                  .format = AircraftFeedFormat::aeroapi};
  try {
    testing::runTask(fetchNearbyAircraft(context, queryOf({Kind::custom})));
    ADD_FAILURE() << "no AeroAPI reader in this build";
  } catch (const AircraftFetchError& e) {
    // The message puts the source's label in front of the same reason that the log entries carry.
    EXPECT_STREQ(e.what(), "Custom: not available");
  }
}

TEST_F(AircraftNearbyFetchTest, AGivenReaderIsUsed) {
  // The reader returns its address as the aircraft's icao, so the check at the end shows that the
  // configured address reached it unchanged. The address is taken by value, which keeps it alive
  // in the coroutine frame.
  readers.tcpSbs = [](std::string address, double, double, double) -> QCoro::Task<std::vector<LiveAircraft>> {
    LiveAircraft a;
    a.icao = address;
    co_return std::vector<LiveAircraft>{a};
  };
  context.tcpSbsUrl = "127.0.0.1:5002";
  const NearbyAircraftResult result = testing::runTask(fetchNearbyAircraft(context, queryOf({Kind::tcpSbs})));
  ASSERT_EQ(result.aircraft.size(), 1u);
  EXPECT_EQ(result.aircraft[0].icao, "127.0.0.1:5002");
}

TEST_F(AircraftNearbyFetchTest, RotationSkipsABackedOffSourceAndFallsBackToAllWhenEveryOneIs) {
  // Both networks answer with an empty list. That still counts as an answer, so the source is
  // reported and the poll does not fail for want of aircraft.
  server.route("GET", "/airplanes", {.body = aircraftJson({})});
  server.route("GET", "/adsbfi", {.body = aircraftJson({})});
  markSourceFailed(rotation, Kind::airplanesLive, "earlier");
  std::vector<SourceRotationEvent> events;
  context.onRotationEvent = [&](const SourceRotationEvent& e) { events.push_back(e); };
  NearbyAircraftQuery query = queryOf({Kind::airplanesLive, Kind::adsbFi});
  query.rotation = true;
  EXPECT_EQ(testing::runTask(fetchNearbyAircraft(context, query)).source, Kind::adsbFi);
  EXPECT_EQ(server.requestCount("/airplanes"), 0u);
  // The source that answered was not backed off, so there is no recovery to report.
  EXPECT_TRUE(events.empty());

  // Now both sources are backed off. Skipping them all would leave nobody to ask, so the list is
  // used in its given order and airplanesLive comes first; its success ends its backoff and sends
  // the one recovered event.
  markSourceFailed(rotation, Kind::adsbFi, "earlier");
  EXPECT_EQ(testing::runTask(fetchNearbyAircraft(context, query)).source, Kind::airplanesLive)
      << "every source backed off: all are asked";
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].action, AirplaneAutoSourceAction::recovered);
}

TEST_F(AircraftNearbyFetchTest, AReceiverGetsItsWeakFixesFilledInFromANetwork) {
  // The receiver's fix has no velocity and no geometric altitude; the network knows it better.
  server.route("GET", "/receiver/aircraft.json",
               {.body = R"({"now":0,"aircraft":[{"hex":"r1","lat":48.01,"lon":11.01,"alt_baro":12000,"seen_pos":1}]})"});
  // All three networks get the same answer because the test does not depend on which one is chosen
  // as the supplement.
  for (const char* path : {"/airplanes", "/adsbfi", "/adsblol"}) {
    server.route("GET", path, {.body = aircraftJson({{"r1", 48.02, 11.02}})});
  }
  context.receiverUrl = server.url("/receiver/aircraft.json");
  const NearbyAircraftResult result = testing::runTask(fetchNearbyAircraft(context, queryOf({Kind::receiver})));
  EXPECT_EQ(result.source, Kind::receiver);
  // Receiver and network both report r1 at slightly different positions, and the result must hold
  // one merged aircraft, not two.
  ASSERT_EQ(result.aircraft.size(), 1u);
  EXPECT_EQ(result.aircraft[0].icao, "r1");
  // The receiver's row has no speed field, so a value here can only have come from the network's
  // answer.
  EXPECT_TRUE(result.aircraft[0].groundSpeed) << "the supplement's velocity";
  // The sum is 1 whichever network was asked: a single answer is enough, and the others must not
  // be polled as well.
  EXPECT_EQ(server.requestCount("/airplanes") + server.requestCount("/adsbfi") + server.requestCount("/adsblol"), 1u);
  // The motion registry keeps the receiver's state under its URL.
  EXPECT_TRUE(motion.holds(context.receiverUrl));
}

}  // namespace
}  // namespace orvane::aerospace
