// One check of a user's source against a local feed: the verdict, its counts
// and the failures, and a catalogue source whose entry left the catalogue.
#include "aerospace/aircraft/aircraft_source_check.h"

#include <gtest/gtest.h>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using enum AirplaneUserSourceType;

constexpr const char* kTwoAircraft =
    R"({"ac":[{"hex":"a1","lat":48.1,"lon":11.1,"alt_baro":30000,"alt_geom":30400,"gs":420,"track":45},)"
    R"({"hex":"a2","lat":48.2,"lon":11.2,"alt_baro":12000,"gs":300,"track":90}]})";

TEST(AircraftSourceCheck, AnsweringFeedIsWorkingWithItsCounts) {
  testing::LocalHttpServer server;
  server.route("GET", "/feed", {.body = kTwoAircraft});
  const AircraftSourceHealth health = testing::runTask(checkUserAircraftSourceHealth(
      {.id = "c", .name = "Feed", .type = custom, .url = server.url("/feed?lat={lat}&lon={lon}")}, {48, 11},
      AircraftFeedPoller::instance(), {}));
  EXPECT_EQ(health.status, SourceStatus::working);
  EXPECT_EQ(health.aircraftCount, 2);
  EXPECT_EQ(health.geomAltitudeCount, 1);
  EXPECT_EQ(health.baroAltitudeCount, 2);
  ASSERT_TRUE(health.latencyMs);
  EXPECT_LE(*health.latencyMs, kSlowSourceCheckMs);
  EXPECT_TRUE(health.message.empty());
}

TEST(AircraftSourceCheck, FailuresKeepTheirTextAndWithdrawnCatalogueSourcesAreInvalid) {
  testing::LocalHttpServer server;
  server.route("GET", "/broken", {.status = 500, .body = "oops"});
  server.route("GET", "/refused", {.status = 403, .body = "no"});
  for (const auto& [path, status] : {std::pair{"/broken", SourceStatus::failed}, {"/refused", SourceStatus::blocked}}) {
    const AircraftSourceHealth failed = testing::runTask(checkUserAircraftSourceHealth(
        {.id = "r", .name = "Roof", .type = receiver, .url = server.url(path)}, {48, 11},
        AircraftFeedPoller::instance(), {}));
    EXPECT_EQ(failed.status, status) << path << ": " << failed.message;
    EXPECT_FALSE(failed.message.empty());
    EXPECT_EQ(failed.aircraftCount, std::nullopt);
  }

  const AircraftSourceHealth withdrawn = testing::runTask(checkUserAircraftSourceHealth(
      {.id = "catalog_gone", .name = "Gone", .type = catalog, .url = "u", .catalogId = "gone"}, {48, 11},
      AircraftFeedPoller::instance(), {}));
  EXPECT_EQ(withdrawn.status, SourceStatus::invalid);
  EXPECT_EQ(server.requests().size(), 2u);  // no request for the withdrawn one
}

}  // namespace
}  // namespace orvane::aerospace
