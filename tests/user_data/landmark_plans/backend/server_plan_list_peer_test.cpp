/*
 * Runs the landmark plan list and its shots page against a real backend peer. The fixture posts
 * "Plan" rows with the master key and remembers their ids for deletion; the list state then loads
 * them through the application's own query, groups them by landmark and filters them by body
 * event. The chosen event is shared between the two pages and outlives a test, so the fixture
 * resets it on both sides.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/http_client.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"
#include "user_data/landmark_plans/server_plan_list_state.h"
#include "user_data/landmark_plans/server_plan_shot_list_state.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Parse accepts a date only as this typed object with a UTC time.
json date(const base::DateTime& time) { return {{"__type", "Date"}, {"iso", time.toUtc().toIso8601String()}}; }

// Relative to the real clock, because loadServerPlans takes no time; fixed dates would one day
// fall into the past. The product is computed in 64 bits, since 25 days in milliseconds already
// exceed a 32-bit int.
base::DateTime inDays(int days) {
  return base::DateTime::fromMillisecondsSinceEpoch(base::DateTime::now().millisecondsSinceEpoch() +
                                                        std::int64_t{days} * 86'400'000,
                                                    true);
}

// The landmark plan list over the backend peer: "Plan" rows stored with the
// master key, read by the list as the application reads them.
class ServerPlanListPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  void SetUp() override {
    orvane::testing::BackendPeerTest::SetUp();
    landmarkBodyEvent() = PlanBodyEvent::all;
  }
  // Runs after a failed assertion too, so the rows of a broken test do not turn up in the next
  // one's list.
  void TearDown() override {
    landmarkBodyEvent() = PlanBodyEvent::all;
    for (const std::string& id : stored_) {
      runTask(platform::HttpClient{}.del(peer().baseUrl() + "/classes/Plan/" + id, masterHeaders()));
    }
  }

  platform::HttpHeaders masterHeaders() const {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }

  // The shots must be non-empty and in time order, as the first and last become the row's time
  // range. A failed ASSERT leaves only this function; the test itself goes on.
  void store(const std::string& name, double latitude, double longitude, const json& shots,
             const json& changes = json::object()) {
    json row = {{"name", name},
                {"camera", {{"__type", "GeoPoint"}, {"latitude", latitude}, {"longitude", longitude}}},
                {"active", true},
                {"delete", false},
                {"sightline", "clear"},
                {"firstTime", shots.front().at("time")},
                {"lastTime", shots.back().at("time")},
                {"shots", shots}};
    // A merge patch adds or replaces keys; a null in the changes would remove the key from the
    // row.
    row.merge_patch(changes);
    const platform::HttpResponse created =
        runTask(platform::HttpClient{}.post(peer().baseUrl() + "/classes/Plan", row.dump(), masterHeaders()));
    ASSERT_EQ(created.status, 201) << created.body;
    stored_.push_back(json::parse(created.body).at("objectId"));
  }

 private:
  std::vector<std::string> stored_;
};

TEST_F(ServerPlanListPeerTest, TheListGroupsTheBackendsLandmarksNearThePlace) {
  const json landmark = {{"__type", "Pointer"}, {"className", "Landmark"}, {"objectId", "eiger"}};
  store("Eiger from Kleine Scheidegg", 46.585, 7.96,
        json::array({{{"time", date(inDays(2))}, {"body", "sun"}, {"direction", "set"}, {"quality", 0.9}},
                     {{"time", date(inDays(5))}, {"body", "moon"}, {"direction", "rise"}, {"quality", 0.4}}}),
        {{"landmark", landmark}});
  store("Eiger from Männlichen", 46.61, 7.94,
        json::array({{{"time", date(inDays(1))}, {"body", "sun"}, {"direction", "rise"}, {"quality", 0.6}}}),
        {{"landmark", landmark}});
  store("Thunersee", 46.69, 7.7, json::array({{{"time", date(inDays(3))}, {"body", "sun"}, {"direction", "set"}}}));
  store("Long gone", 46.6, 7.9, json::array({{{"time", date(inDays(-3))}, {"body", "sun"}}}));
  store("Rome", 41.9, 12.5, json::array({{{"time", date(inDays(1))}, {"body", "sun"}}}));

  // The saved choices are read before loading, so the groups are built with them.
  ServerPlanListState state(46.6, 7.9);
  state.readPreferences();
  runTask(state.loadServerPlans());
  EXPECT_EQ(state.plans().size(), 3u) << "the past plan and the one far away are not asked for";
  ASSERT_EQ(state.groups().size(), 2u);
  const ServerPlanGroup& eiger = state.groups()[0];
  EXPECT_EQ(eiger.title, "Eiger from Männlichen") << "the first in reply order, which is by first shot";
  ASSERT_EQ(eiger.shots.size(), 3u) << "both plans' shots in one row";
  // The shots of both plans are merged by time, at days 1, 2 and 5; the last belongs to the plan
  // stored first.
  EXPECT_EQ(eiger.shots.back().plan.name, "Eiger from Kleine Scheidegg");
  EXPECT_EQ(state.groups()[1].title, "Thunersee");
  EXPECT_EQ(state.nearbyCount(), 2);

  // Filters the plans already loaded, with no new request. The Eiger keeps only its sunset on day
  // 2, and Thunersee's single shot is a sunset too.
  state.chooseBodyEvent(PlanBodyEvent::sunset);
  ASSERT_EQ(state.groups().size(), 2u);
  EXPECT_EQ(state.groups()[0].shots.size(), 1u);
  ServerPlanShotListState shots(state.groups()[0]);
  shots.readPreferences();
  EXPECT_EQ(shots.items().size(), 1u) << "the shots page starts with the same event";
  // The group was passed with one shot left, yet widening the event brings back the others. Of the
  // qualities 0.9, 0.4 and 0.6, two count as good.
  shots.chooseBodyEvent(PlanBodyEvent::all);
  shots.chooseQuality(PlanQuality::good);
  EXPECT_EQ(shots.items().size(), 2u);
}

}  // namespace
}  // namespace orvane::user_data
