// The launch trajectory records against the backend peer: the batch refresh
// of the four classes, and the staff function that publishes and removes a
// launch's record.
#include <gtest/gtest.h>

#include <QUrl>
#include <nlohmann/json.hpp>
#include <string>

#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/server_launch_params.h"
#include "aerospace/rockets/server_trajectory_actions.h"
#include "base/json_parse.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Each test writes objects straight to the peer with the master key, runs the client code under
// test, and then reads either the process-wide trajectory tables or the peer itself. Reading the
// peer shows what was really stored, and reading the tables shows what a refresh made of it.
class ServerLaunchParamsPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    // The trajectory store and the refresh times are process-wide, so records or a recent refresh
    // from an earlier test would otherwise change what this one fetches.
    RocketTrajectoryStore::instance().resetForTesting();
    resetServerLaunchParamsForTesting();
  }
  void TearDown() override {
    // The account service also outlives the test, so a user signed in here would still be signed
    // in for the next one.
    runTask(user_data::accountService().logout());
    RocketTrajectoryStore::instance().resetForTesting();
    resetServerLaunchParamsForTesting();
  }
  // Parse Server skips object and class permissions for requests with the master key, so the
  // helpers work whoever is signed in.
  platform::HttpHeaders masterHeaders() const {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }
  // Stores an object behind the users' backs, as the staff dashboard would.
  void store(const std::string& className, const json& object) {
    const platform::HttpResponse reply =
        runTask(platform::HttpClient{}.post(peer().baseUrl() + "/classes/" + className, object.dump(), masterHeaders()));
    // A fatal assertion leaves only this helper, not the calling test. A failed store is reported
    // here, and the test then runs on without the object.
    ASSERT_EQ(reply.status, 201) << reply.body;
  }
  json objectsOf(const std::string& className, const std::string& launchId) {
    // The filter is JSON, whose braces and quotes must be percent-encoded before they can stand in
    // a query string.
    const std::string where = QUrl::toPercentEncoding(QString::fromStdString(json{{"launchId", launchId}}.dump())).toStdString();
    const platform::HttpResponse reply = runTask(
        platform::HttpClient{}.get(peer().baseUrl() + "/classes/" + className + "?where=" + where, masterHeaders()));
    return base::parseJson(reply.body).at("results");
  }
  // Objects are deleted one at a time by objectId, since launchId is an ordinary member that
  // several objects may share.
  void removeAll(const std::string& className, const std::string& launchId) {
    for (const json& object : objectsOf(className, launchId)) {
      platform::HttpRequest request;
      request.method = "DELETE";
      request.url = peer().baseUrl() + "/classes/" + className + "/" + object.at("objectId").get<std::string>();
      request.headers = masterHeaders();
      const platform::HttpResponse reply = runTask(platform::HttpClient{}.send(std::move(request)));
      ASSERT_EQ(reply.status, 200) << reply.body;
    }
  }
  // Signs a user of the level up and in.
  void signIn(const std::string& name, int level) {
    // The level is written on the server with the master key and then set on the local copy, which
    // the account service adopts. Both sides must agree: the backend judges by its own record, the
    // client by the adopted user.
    auto& account = user_data::accountService();
    user_data::CloudUser user = orvane::testing::signUpOnPeer(account, name);
    const platform::HttpResponse reply = runTask(platform::HttpClient{}.put(
        peer().baseUrl() + "/users/" + user.objectId, json{{"level", level}}.dump(), masterHeaders()));
    ASSERT_EQ(reply.status, 200) << reply.body;
    user.level = level;
    runTask(account.adoptCloudUser(user));
  }
  // Returns a reference to the store's tables, so each expectation sees the state after the latest
  // refresh.
  static const RocketTrajectoryTables& tables() { return RocketTrajectoryStore::instance().tables(); }

  orvane::testing::ScopedInMemorySecureStore keyring;
};

// A date member as the backend keeps it.
json backendDate(const base::DateTime& at) { return {{"__type", "Date"}, {"iso", at.toIso8601String()}}; }

// The times are relative to the present, so the snapshot is in force whenever the test runs:
// generated an hour ago, expiring in six hours, with a zone that lasts four hours from now. Fixed
// dates would sooner or later expire.
json snapshot(const std::string& launchId) {
  const base::DateTime now = base::DateTime::now().toUtc();
  return {{"launchId", launchId},
          {"source", "FAA-NMS-production"},
          {"generatedAt", backendDate(now.subtract(base::Duration::hours(1)))},
          {"expiresAt", backendDate(now.add(base::Duration::hours(6)))},
          {"params", {{"az", 100}, {"boosterDownrangeKm", 600}}},
          {"zones", json::array({{{"notamId", "S1"},
                                  {"from", now.toIso8601String()},
                                  {"to", now.add(base::Duration::hours(4)).toIso8601String()},
                                  {"ring", {{28, -80}, {28, -79}, {27, -79.5}}}}})}};
}

// A complete profile with fixed values. The last track row ends at 500, the same figure as
// ascentEndS, and the commit and checksum have the 40 and 64 hex digits of a Git SHA-1 and a
// SHA-256 digest. Keep such members consistent when changing one.
json profile(const std::string& launchId) {
  return {{"launchId", launchId},
          {"enabled", true},
          {"version", 1},
          {"launchDate", "2025-03-02"},
          {"sourceUrl", "https://github.com/owner/dataset/blob/main/x.csv"},
          {"sourceCommit", "0123456789abcdef0123456789abcdef01234567"},
          {"sourceSha256", "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"},
          {"inclinationDeg", 51.6},
          {"ascentEndS", 500},
          {"track", {{28.5, -80.6, 0, 0}, {28.7, -80.2, 50, 100}, {29.5, -78, 200, 500}}},
          {"manualBaseline", {{"az", 90}}}};
}

// Each class treats several objects of one launch differently: for launch parameters the newest
// wins, zones are all kept, and snapshots or profiles that occur twice are dropped. L1 and L2 are
// stocked so that both outcomes show in one refresh.
TEST_F(ServerLaunchParamsPeerTest, OneRefreshReadsTheFourClassesOfTheBatch) {
  store("RocketLaunchParams", {{"launchId", "L1"}, {"sepS", 150}});
  store("RocketLaunchParams", {{"launchId", "L1"}, {"sepS", 165}, {"az", 92}, {"name", "Falcon 9 (2025-03-01)"}});
  store("RocketLaunchParams", {{"launchId", "L2"}, {"inc", 51.6}});
  // N2 is stored before N1 so that the order expected below cannot come from insertion order.
  store("RocketNotamZone", {{"launchId", "L1"}, {"notamId", "N2"}, {"ring", {{1, 1}, {1, 2}, {2, 2}}}});
  store("RocketNotamZone", {{"launchId", "L1"}, {"notamId", "N1"}, {"ring", {{3, 1}, {3, 2}, {4, 2}}}});
  store("RocketNotamAutoSnapshot", snapshot("L1"));
  store("RocketNotamAutoSnapshot", snapshot("L2"));
  store("RocketNotamAutoSnapshot", snapshot("L2"));
  store("RocketProvisionalProfile", profile("L1"));
  store("RocketProvisionalProfile", profile("L2"));
  store("RocketProvisionalProfile", profile("L2"));
  // A launch outside the batch is not asked for.
  store("RocketLaunchParams", {{"launchId", "L9"}, {"sepS", 99}});

  // The batch names L1 twice and out of order, which must neither fail nor count as an extra
  // change.
  runTask(refreshServerLaunchParams({"L2", "L1", "L1"}, true));
  EXPECT_EQ(tables().serverLaunchParams.at("L1").sepS, 165) << "the newest object wins";
  EXPECT_EQ(tables().serverLaunchParams.at("L1").az, 92);
  EXPECT_EQ(tables().serverLaunchParams.at("L2").inc, 51.6);
  EXPECT_FALSE(tables().serverLaunchParams.contains("L9"));
  ASSERT_EQ(tables().notamZonesByLaunch.at("L1").size(), 2u);
  EXPECT_EQ(tables().notamZonesByLaunch.at("L1")[0].notamId, "N1") << "zones come in notamId order";
  EXPECT_TRUE(tables().notamSnapshots.contains("L1"));
  EXPECT_FALSE(tables().notamSnapshots.contains("L2")) << "two snapshots of one launch leave none";
  EXPECT_TRUE(tables().provisionalLaunchProfiles.contains("L1"));
  EXPECT_FALSE(tables().provisionalLaunchProfiles.contains("L2"));
  EXPECT_TRUE(lastServerRefresh().contains("L1"));
  EXPECT_TRUE(lastServerRefresh().contains("L2"));
  // The revision rises once for the whole batch, although all four classes brought new records.
  EXPECT_EQ(RocketTrajectoryStore::instance().rocketTrackRevision().value(), 1);

  // Nothing changed on the server: the tables and the revision stay.
  runTask(refreshServerLaunchParams({"L1", "L2"}, true));
  EXPECT_EQ(RocketTrajectoryStore::instance().rocketTrackRevision().value(), 1);

  // A record deleted on the server leaves the table at the next refresh.
  removeAll("RocketLaunchParams", "L1");
  runTask(refreshServerLaunchParams({"L1", "L2"}, true));
  EXPECT_FALSE(tables().serverLaunchParams.contains("L1"));
  EXPECT_TRUE(tables().serverLaunchParams.contains("L2"));
  // Only the refresh that removed L1 counted, so the revision goes from 1 to 2 and the unchanged
  // refresh between them left no trace.
  EXPECT_EQ(RocketTrajectoryStore::instance().rocketTrackRevision().value(), 2);

  // The on-demand refresh of a launch refreshed a moment ago asks nothing.
  store("RocketLaunchParams", {{"launchId", "L1"}, {"sepS", 170}});
  // A new record for L1 now waits on the server. Its absence from the table afterwards proves that
  // no request was made, and that a refresh which found no parameters for L1 still counts as
  // recent.
  runTask(ensureServerLaunchParams("L1"));
  EXPECT_FALSE(tables().serverLaunchParams.contains("L1"));
}

TEST_F(ServerLaunchParamsPeerTest, StaffPublishAndRemoveALaunchsTrajectory) {
  // Level 31 is accepted here and level 12 is refused in the next test. The two do not pin the
  // exact limit between them.
  signIn("staff", 31);
  RocketLaunch launch;
  launch.id = "L3";
  launch.name = "Falcon 9 | Starlink 12-3";
  launch.net = base::DateTime::utc(2025, 3, 1, 23, 50);
  // This local name hides the fixture's store() helper for the rest of the test.
  auto& store = RocketTrajectoryStore::instance();
  store.setRocketAzimuth("L3", 92.96, false);
  // The second row has more digits than are published. Latitude 29.123456 becomes 29.12346,
  // altitude 150.12345 becomes 150.123 and time 300.04 becomes 300, while the heading 92.96 set
  // above becomes 93.
  store.saveRocketTrack("L3", {{28.5, -80.6, 0, 0, 2}, {29.123456, -79.1, 150.12345, 300.04, 2}});

  runTask(publishLaunchTrajectory(launch));
  ASSERT_TRUE(tables().serverLaunchParams.contains("L3")) << "the forced refresh brings the record back";
  EXPECT_EQ(tables().serverLaunchParams.at("L3").az, 93);
  ASSERT_TRUE(tables().serverLaunchParams.at("L3").track);
  EXPECT_EQ((*tables().serverLaunchParams.at("L3").track)[1], (TrackRow{29.12346, -79.1, 150.123, 300, 2}));
  json objects = objectsOf("RocketLaunchParams", "L3");
  ASSERT_EQ(objects.size(), 1u);
  // The published name is the launch name with the date of the NET in brackets. At 23:50 UTC the
  // date is still 1 March, whereas a zone ahead of UTC could already give the 2nd.
  EXPECT_EQ(objects[0].at("name"), "Falcon 9 | Starlink 12-3 (2025-03-01)");
  // No booster track was saved, so the member is left out of the object altogether.
  EXPECT_FALSE(objects[0].contains("boosterTrack"));

  // Publishing again without the hand-set heading unsets it on the same object.
  store.clearRocketAzimuth("L3");
  runTask(publishLaunchTrajectory(launch));
  objects = objectsOf("RocketLaunchParams", "L3");
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_FALSE(objects[0].contains("az"));
  EXPECT_FALSE(tables().serverLaunchParams.at("L3").az);

  // Removal has to reach both sides: the object goes from the peer and the entry from the local
  // table.
  runTask(removeLaunchTrajectory(launch));
  EXPECT_TRUE(objectsOf("RocketLaunchParams", "L3").empty());
  EXPECT_FALSE(tables().serverLaunchParams.contains("L3"));
}

TEST_F(ServerLaunchParamsPeerTest, TheBackendRefusesCallersWithoutStaffRights) {
  signIn("visitor", 12);
  RocketLaunch launch;
  launch.id = "L4";
  launch.name = "Electron | Test";
  // The visitor has a heading to publish, so the call has real content when it is refused.
  RocketTrajectoryStore::instance().setRocketAzimuth("L4", 45, false);
  try {
    runTask(publishLaunchTrajectory(launch));
    // Without this line a publish that wrongly succeeded would skip the catch block and its check
    // of the message.
    ADD_FAILURE() << "a visitor published";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("Only staff may change launch trajectories."), std::string::npos)
        << error.what();
  }
  // The master key query looks at the class itself, so an empty result means nothing was written,
  // not that the visitor may not see it.
  EXPECT_TRUE(objectsOf("RocketLaunchParams", "L4").empty());
}

}  // namespace
}  // namespace orvane::aerospace
