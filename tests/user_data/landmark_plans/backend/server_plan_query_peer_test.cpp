/*
 * Runs fetchServerPlans against a real backend peer to check which "Plan" rows it returns, in what
 * order, and how it fails. Each test stores rows that differ from a matching one in one or two
 * fields, then queries with a fixed time and box, so a row's presence in the result shows the
 * effect of that field. Failures reach the caller as an empty list, with the reason found in the
 * log. Rows are written with the peer's own keys, independent of the application's backend
 * settings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "user_data/landmark_plans/server_plan_query.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

const PlanSearchBox kAlps{.south = 46.0, .north = 47.0, .west = 7.0, .east = 8.0};
// The query takes this time as an argument, so the rows can use fixed dates around it and the real
// clock plays no part.
const base::DateTime kSince = base::DateTime::utc(2030, 1, 1);

json date(const std::string& iso) { return {{"__type", "Date"}, {"iso", iso}}; }

// Landmark plans against the backend peer: the "Plan" rows are stored behind
// the app's back with the master key, as the deployment's planner stores
// them, and deleted again after each test.
class ServerPlanQueryPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  // Uses the peer's address and keys directly, so the deletion works even when a test has changed
  // the application's settings. A test must not delete its rows itself, or the status check here
  // fails.
  void TearDown() override {
    for (const std::string& id : stored_) {
      const platform::HttpResponse deleted =
          runTask(platform::HttpClient{}.del(peer().baseUrl() + "/classes/Plan/" + id, masterHeaders()));
      EXPECT_EQ(deleted.status, 200) << deleted.body;
    }
  }

  platform::HttpHeaders masterHeaders() const {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }

  // A row that the query finds: active, not deleted, visible, in the box and
  // with a shot after kSince; `changes` are merged over it.
  std::string store(const std::string& name, double latitude, double longitude, const json& changes = json::object()) {
    json row = {{"name", name},
                {"camera", {{"__type", "GeoPoint"}, {"latitude", latitude}, {"longitude", longitude}}},
                {"active", true},
                {"delete", false},
                {"sightline", "clear"},
                {"firstTime", date("2030-01-02T07:00:00.000Z")},
                {"lastTime", date("2030-01-02T07:00:00.000Z")},
                {"popularity", 12},
                {"shots", json::array({{{"time", date("2030-01-02T07:00:00.000Z")},
                                        {"body", "sun"},
                                        {"direction", "rise"},
                                        {"quality", 0.5}}})}};
    // Objects are merged key by key, but a list such as "shots" is replaced as a whole.
    row.merge_patch(changes);
    const platform::HttpResponse created =
        runTask(platform::HttpClient{}.post(peer().baseUrl() + "/classes/Plan", row.dump(), masterHeaders()));
    EXPECT_EQ(created.status, 201) << created.body;
    std::string id = json::parse(created.body).at("objectId");
    stored_.push_back(id);
    return id;
  }

  // Keeps the order of the plans, so one comparison checks both the selection and the sorting.
  static std::vector<std::string> names(const std::vector<ServerPlan>& plans) {
    std::vector<std::string> result;
    for (const ServerPlan& plan : plans) result.push_back(plan.name);
    return result;
  }

 private:
  std::vector<std::string> stored_;
};

TEST_F(ServerPlanQueryPeerTest, FindsTheActiveVisiblePlansInTheBoxByFirstTime) {
  // Stored before "earlier" although its first shot is later, so the order of storing cannot
  // produce the expected list.
  const std::string later = store("later", 46.5, 7.5, {{"firstTime", date("2030-03-01T00:00:00.000Z")}});
  // The shots are given with May before January, and the checks below expect them sorted by time.
  // "firstTime" keeps its default of 2 January, which puts this plan first.
  store("earlier", 46.2, 7.9,
        {{"landmark", {{"__type", "Pointer"}, {"className", "Landmark"}, {"objectId", "lm1"}}},
         {"modelId", "m-1"},
         {"modelVersion", 3},
         {"shots", json::array({{{"time", date("2030-05-01T07:00:00.000Z")}, {"body", "moon"}},
                                {{"time", date("2030-01-02T07:00:00.000Z")}, {"body", "sun"}}})}});
  store("outside", 45.5, 7.5);
  store("west of the box", 46.5, 6.5);
  store("inactive", 46.5, 7.5, {{"active", false}});
  store("deleted", 46.5, 7.5, {{"delete", true}});
  store("blocked", 46.5, 7.5, {{"sightline", "blocked"}});
  // One millisecond before kSince, so just out; the next row ends exactly at kSince and is still
  // found, so the limit is inclusive.
  store("past", 46.5, 7.5, {{"lastTime", date("2029-12-31T23:59:59.999Z")}});
  store("since", 46.5, 7.5, {{"lastTime", date("2030-01-01T00:00:00.000Z")}, {"firstTime", date("2030-04-01T00:00:00.000Z")}});

  const std::vector<ServerPlan> plans = runTask(fetchServerPlans(kSince, kAlps));
  EXPECT_EQ(names(plans), (std::vector<std::string>{"earlier", "later", "since"}));
  ASSERT_EQ(plans.size(), 3u);
  EXPECT_EQ(plans[1].objectId, later);
  EXPECT_DOUBLE_EQ(plans[1].cameraLat, 46.5);
  EXPECT_EQ(plans[1].popularity, 12);
  const ServerPlan& earlier = plans[0];
  EXPECT_EQ(earlier.landmarkId, "lm1");
  EXPECT_EQ(earlier.modelId, "m-1");
  EXPECT_EQ(earlier.modelVersion, 3);
  ASSERT_EQ(earlier.shots.size(), 2u);
  EXPECT_EQ(earlier.shots[0].body, ServerPlanBody::sun) << "shots by time";
  EXPECT_TRUE(earlier.shots[0].time.isAtSameMomentAs(base::DateTime::utc(2030, 1, 2, 7)));
  EXPECT_EQ(earlier.shots[1].body, ServerPlanBody::moon);
  // A shot without a direction is kept, with the direction left empty.
  EXPECT_FALSE(earlier.shots[1].direction);
}

// One unreadable row costs the whole list: the good plan beside it is not returned either.
TEST_F(ServerPlanQueryPeerTest, APlanWithAFieldOfTheWrongTypeEmptiesTheWholeListAndSaysWhy) {
  store("fine", 46.5, 7.5);
  store("numbered notes", 46.6, 7.6, {{"notes", 5}});
  // Created after storing and before the query, so the captured lines come from the fetch.
  const orvane::testing::LogCapture log;
  EXPECT_TRUE(runTask(fetchServerPlans(kSince, kAlps)).empty());
  EXPECT_TRUE(log.contains("\"notes\" is not a text")) << ::testing::PrintToString(log.lines());
}

TEST_F(ServerPlanQueryPeerTest, ARefusedQueryOrNoBackendGivesAnEmptyList) {
  store("fine", 46.5, 7.5);
  auto& prefs = platform::Preferences::instance();
  // The application now presents an id the peer does not know, while the stored row and the
  // fixture's headers stay valid.
  prefs.setString(common::kBackendApplicationIdKey, "someone-else");
  {
    const orvane::testing::LogCapture log;
    EXPECT_TRUE(runTask(fetchServerPlans(kSince, kAlps)).empty());
    EXPECT_TRUE(log.contains("status 403")) << ::testing::PrintToString(log.lines());
  }
  prefs.setString(common::kBackendEndpointKey, "");
  EXPECT_TRUE(runTask(fetchServerPlans(kSince, kAlps)).empty());
  // Puts the application's settings back. The same query then finds the row, which shows that the
  // empty lists came from the settings and not from missing data.
  peer().useAsAppBackend();
  EXPECT_EQ(runTask(fetchServerPlans(kSince, kAlps)).size(), 1u);
}

}  // namespace
}  // namespace orvane::user_data
