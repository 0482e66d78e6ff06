/*
 * Checks the request that publishes a launch's local trajectory to the server, and the summaries
 * of which parts exist locally and on the server. What the local tables hold goes under set, and
 * the az, track or boosterTrack they lack goes under unset. Numbers are rounded on the way out
 * only; the local tables keep theirs. The request is an ordered JSON object, so the texts compared
 * here depend on the order in which members are added.
 */
#include "aerospace/rockets/core/server_trajectory_request.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

using nlohmann::ordered_json;

// The id is fixed at L1, the key used in the tables; name and time vary because the published name
// is built from them.
RocketLaunch launchNamed(const char* name, std::optional<base::DateTime> net) {
  RocketLaunch launch;
  launch.id = "L1";
  launch.name = name;
  launch.net = net;
  return launch;
}

TEST(ServerTrajectoryRequest, RowsRoundMemberByMember) {
  // Latitude and longitude keep five decimals, altitude three, time one. Halves go up, 61.25 to
  // 61.3, and a row keeps its number of members.
  const struct {
    TrackRow row;
    TrackRow rounded;
  } cases[] = {
      {{28.1234567, -80.6543219, 12.34567, 61.25, 2.4}, {28.12346, -80.65432, 12.346, 61.3, 2}},
      {{1.000005, 2.000004, 0.0005, 0.05}, {1.00001, 2.0, 0.001, 0.1}},
      // Five members keep the fifth (the stage) as a whole number, and so does any further one.
      {{0, 0, 0, 0, 1.6, 7.5}, {0, 0, 0, 0, 2, 8}},
      {{10, 20, 30}, {10, 20, 30}},
  };
  for (const auto& c : cases) EXPECT_EQ(roundTrackRow(c.row), c.rounded);
}

TEST(ServerTrajectoryRequest, AHandSetHeadingAlonePublishesItsRoundedValueAndUnsetsBothTracks) {
  RocketTrajectoryTables tables;
  tables.rocketLaunchAzimuths["L1"] = 92.96;
  // Without a launch time the name goes out undated.
  const ordered_json request = publishTrajectoryRequest(launchNamed("Falcon 9 | Starlink", std::nullopt), tables);
  EXPECT_EQ(request.dump(), R"({"launchId":"L1","set":{"az":93.0,"name":"Falcon 9 | Starlink"},)"
                            R"("unset":["track","boosterTrack"]})");
  const TrajectoryParts local = localTrajectoryParts(tables, "L1");
  // The local heading is still 92.96, while 93.0 was put in the request.
  EXPECT_EQ(local, (TrajectoryParts{.heading = 92.96}));
}

TEST(ServerTrajectoryRequest, BothTracksAndTheDatedName) {
  RocketTrajectoryTables tables;
  tables.rocketVehicleTracks["L1"] = {{28.5, -80.6, 0, 0, 2}, {29.123456, -79.1, 150.12345, 300.04, 2}};
  tables.rocketBoosterTracks["L1"] = {{28.5, -80.6, 0, 0, 1}, {28.7, -80.1, 70, 160, 1}};
  const ordered_json request =
      publishTrajectoryRequest(launchNamed("Falcon 9", base::DateTime::utc(2025, 3, 1, 23, 50)), tables);
  EXPECT_EQ(request["set"].dump(),
            R"J({"track":[[28.5,-80.6,0.0,0.0,2.0],[29.12346,-79.1,150.123,300.0,2.0]],)J"
            R"J("boosterTrack":[[28.5,-80.6,0.0,0.0,1.0],[28.7,-80.1,70.0,160.0,1.0]],"name":"Falcon 9 (2025-03-01)"})J");
  // No heading is set locally, so az is the one to clear.
  EXPECT_EQ(request["unset"].dump(), R"(["az"])");
  EXPECT_EQ(localTrajectoryParts(tables, "L1"), (TrajectoryParts{.vehicleTrack = true, .boosterTrack = true}));
  EXPECT_EQ(removeTrajectoryRequest("L1").dump(), R"({"launchId":"L1","remove":true})");
}

TEST(ServerTrajectoryRequest, TheNameDateIsTheUtcCalendarDate) {
  // 23:30 in New York on 28 February is 1 March in UTC.
  const auto net = base::DateTime::parse("2025-02-28T23:30:00-05:00");
  EXPECT_EQ(publishedLaunchName(launchNamed("Atlas V", net)), "Atlas V (2025-03-01)");
  EXPECT_EQ(publishedLaunchName(launchNamed("Atlas V", std::nullopt)), "Atlas V");
}

TEST(ServerTrajectoryRequest, ServerPartsOfTheRecord) {
  RocketTrajectoryTables tables;
  // No record at all gives no value, unlike a record without known parts, which gives empty
  // TrajectoryParts.
  EXPECT_FALSE(serverTrajectoryParts(tables, "L1"));
  // Only members outside the listed parts: a record with no parts.
  tables.serverLaunchParams["L1"] = *parseRocketLaunchParams({{"trajectoryModel", "native"}});
  EXPECT_EQ(serverTrajectoryParts(tables, "L1"), TrajectoryParts{});
  tables.serverLaunchParams["L1"] = *parseRocketLaunchParams(
      {{"az", 45.5}, {"track", {{28.5, -80.6, 0}, {29, -80, 100}}}});
  EXPECT_EQ(serverTrajectoryParts(tables, "L1"), (TrajectoryParts{.vehicleTrack = true, .heading = 45.5}));
  // Each of the other members alone counts as "other settings".
  for (const char* key : {"sepS", "inc", "insertionKm", "ascentMidS", "ascentWidthS", "climbKm", "flightS",
                          "boosterApogeeKm", "boosterApogeeS", "boosterLandS", "boosterDownrangeKm"}) {
    // Each pass replaces the record, so other can come only from the one key.
    tables.serverLaunchParams["L1"] = *parseRocketLaunchParams({{key, 120}});
    EXPECT_EQ(serverTrajectoryParts(tables, "L1"), (TrajectoryParts{.other = true})) << key;
  }
  // The pad position is given as a pair, apart from the loop, whose cases hold one key.
  tables.serverLaunchParams["L1"] = *parseRocketLaunchParams({{"padLat", 28.5}, {"padLng", -80.6}});
  EXPECT_EQ(serverTrajectoryParts(tables, "L1"), (TrajectoryParts{.other = true}));
  tables.serverLaunchParams["L1"] = *parseRocketLaunchParams({{"net", "2025-03-01T23:50:00Z"}});
  EXPECT_EQ(serverTrajectoryParts(tables, "L1"), (TrajectoryParts{.other = true}));
  tables.serverLaunchParams["L1"] = *parseRocketLaunchParams({{"boosterTrack", {{28.5, -80.6, 0}, {29, -80, 60}}}});
  // A booster track sets neither other nor vehicleTrack.
  EXPECT_EQ(serverTrajectoryParts(tables, "L1"), (TrajectoryParts{.boosterTrack = true}));
}

}  // namespace
}  // namespace orvane::aerospace
