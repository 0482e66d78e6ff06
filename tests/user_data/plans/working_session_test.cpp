/*
 * Runs the working session against the real preferences, camera state and user data store. With no
 * active plan, a save goes to one fixed autosave item; with an active plan, it goes into that
 * plan's record and refreshes the title held in the notifier and the preferences. Opening a plan
 * carries a generation number, so a load overtaken by a later one changes nothing. The last two
 * suites check plan link parsing, the parent lookup of shots and date text without touching the
 * session.
 */
#include "user_data/plans/working_session.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/context/planning_context.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_camera_values.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/items/user_data_items.h"
#include "user_data/plans/core/plan_document.h"
#include "user_data/plans/plan_json.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/ports.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The reference is taken out of a temporary result, so the service has to keep the store alive
// while a test uses it.
UserDataStore& store() { return *runTask(userDataSyncService().getUserDataStore()); }

std::optional<UserDataItem> stored(std::string_view sid) {
  return readStoredItem(store(), OrvaneUserDataKind::plan, sid);
}

// A missing item gives a null JSON value instead of an exception, so a later title comparison
// fails as an ordinary expectation.
json storedJson(std::string_view sid) {
  const auto item = stored(sid);
  return item ? json::parse(item->data) : json();
}

// The active plan and the camera state are shared by the whole process, so each test starts and
// ends detached. The port members are constructed before SetUp runs and destroyed after TearDown,
// which keeps the ports filled during both close calls.
class WorkingSession : public ::testing::Test {
 protected:
  void SetUp() override { runTask(closeActivePlan()); }
  void TearDown() override {
    runTask(closeActivePlan());
    map::HomeMapCameraState& camera = map::homeMapCameraState();
    camera.cameraPinPoint.setValue(std::nullopt);
    camera.scenePinPoint.setValue(std::nullopt);
  }
  // Opening a plan reaches setActivePlan through this port, so the stale load test relies on it
  // being filled.
  orvane::testing::ScopedPortFill<PlanOpeningPort> opening{
      planOpeningPort, [](PlanOpeningPort& p) { p.setActivePlan = &setActivePlan; }};
  orvane::testing::ScopedPortFill<HomeMapCameraValuesPort> cameraValues{
      homeMapCameraValuesPort, [](HomeMapCameraValuesPort& p) { p = map::homeMapCameraValuesServices(); }};
};

TEST_F(WorkingSession, DetachedSessionKeepsOneAutosaveItemThatReadsBack) {
  map::HomeMapCameraState& camera = map::homeMapCameraState();
  camera.cameraPinPoint.setValue(common::GeoPoint{46.55, 8.3});
  camera.scenePinPoint.setValue(common::GeoPoint{46.6, 8.35});
  camera.cameraFocalMm.setValue(85);
  // The autosave item may already exist from an earlier test, so the check below is relative: two
  // saves may add one item at most.
  const std::int64_t autosavesBefore = countUserDataItems(store(), OrvaneUserDataKind::plan);

  runTask(saveWorkingSession());
  // Changing the focal length between the saves shows which one survives: 85 is written first, and
  // reading back 50 proves that the second save replaced the first under the same sid.
  camera.cameraFocalMm.setValue(50);
  runTask(saveWorkingSession());

  EXPECT_LE(countUserDataItems(store(), OrvaneUserDataKind::plan), autosavesBefore + 1);
  const std::optional<UserDataItem> item = stored(kSessionAutosaveSid);
  ASSERT_TRUE(item);
  const json plan = json::parse(item->data);
  EXPECT_EQ(plan["title"], "Last session");
  EXPECT_FALSE(plan.contains("modifiedAt")) << "the autosave carries no modification stamp";
  EXPECT_FALSE(activePlanNotifier().value()) << "the autosave does not become the active plan";
  // The plan reader gives back what the writer took from the live state.
  const PlanDocument read = readPlanDocumentText(item->data);
  EXPECT_EQ(read.cameraPoint, (common::GeoPoint{46.55, 8.3}));
  EXPECT_EQ(read.scenePoint, (common::GeoPoint{46.6, 8.35}));
  EXPECT_EQ(read.focalLength, 50.0);
  EXPECT_TRUE(read.problems.empty());
}

TEST_F(WorkingSession, SavingIntoTheActivePlanKeepsItsStoredTitle) {
  runTask(userDataSyncService().savePlanRecord(json{{"title", " Eiger north face "}}.dump(), "eigerplan000"));
  // The title passed here differs on purpose from the stored one. The save must take the record's
  // own title, trimmed from " Eiger north face " to "Eiger north face", and pass it on to the
  // notifier and the preferences in place of "Old title".
  runTask(setActivePlan("eigerplan000", "Old title", currentPlanGeneration()));
  runTask(saveWorkingSession());
  const json plan = storedJson("eigerplan000");
  EXPECT_EQ(plan["title"], "Eiger north face");
  EXPECT_TRUE(plan["modifiedAt"].is_number_integer());
  ASSERT_TRUE(activePlanNotifier().value());
  EXPECT_EQ(activePlanNotifier().value()->title, "Eiger north face");
  EXPECT_EQ(platform::Preferences::instance().getString(kActivePlanTitleKey), "Eiger north face");
}

TEST_F(WorkingSession, NewPlansTakeTheRecordsTitleOrUntitled) {
  struct Case {
    const char* title;
    const char* stored;
  };
  // Titles are trimmed before they are stored, and one made up of spaces alone counts as no title,
  // so "   " becomes "Untitled plan".
  for (const Case& c : {Case{"  Moonrise  ", "Moonrise"}, Case{"   ", "Untitled plan"}}) {
    const UserDataItem saved = runTask(saveAsNewPlan(newPlanRecord(c.title)));
    EXPECT_EQ(saved.sid.size(), 24u);
    EXPECT_EQ(storedJson(saved.sid)["title"], c.stored);
    // Saving as a new plan also switches the session to it, so later saves go to the new sid.
    ASSERT_TRUE(activePlanNotifier().value());
    EXPECT_EQ(activePlanNotifier().value()->sid, saved.sid);
  }
  // Into the active plan without one: a new plan is made and becomes active.
  runTask(closeActivePlan());
  // The close just before this call matters: the loop leaves its last plan active, and this save
  // would otherwise go into that plan.
  const UserDataItem made = runTask(saveIntoActivePlan(newPlanRecord("")));
  EXPECT_EQ(storedJson(made.sid)["title"], "Untitled plan");
  EXPECT_EQ(activePlanNotifier().value()->sid, made.sid);
}

TEST_F(WorkingSession, ClosingDetachesTheSession) {
  const UserDataItem plan = runTask(saveAsNewPlan(newPlanRecord("Dunes")));
  runTask(closeActivePlan());
  EXPECT_FALSE(readActivePlan());
  // Closing clears the active plan but not the note that a plan was opened during this run.
  EXPECT_TRUE(planOpenedThisRun());
  // The stamp is read after closing and before the next save, so an unchanged value shows that
  // this save left the plan's record alone and went to the autosave item.
  const std::int64_t stamp = storedJson(plan.sid)["modifiedAt"];
  runTask(saveWorkingSession());
  EXPECT_EQ(storedJson(plan.sid)["modifiedAt"], stamp) << "a closed plan is not written";
  EXPECT_EQ(storedJson(kSessionAutosaveSid)["title"], "Last session");
}

TEST_F(WorkingSession, ReadActivePlanFromThePreferences) {
  auto& preferences = platform::Preferences::instance();
  preferences.setString(kActivePlanSidKey, "someplan0001");
  // Without a stored title the sid alone still makes an active plan, and the title falls back to
  // "Untitled plan".
  preferences.remove(kActivePlanTitleKey);
  preferences.setString(kOpenedShotSidKey, "");
  const std::optional<ActivePlan> active = readActivePlan();
  ASSERT_TRUE(active);
  EXPECT_EQ(active->title, "Untitled plan");
  EXPECT_EQ(openedShotSid().value(), "");
  preferences.setString(kOpenedShotSidKey, "someshot0001");
  // Called for its side effect: reading the active plan also copies the opened shot's sid from the
  // preferences into its notifier.
  readActivePlan();
  EXPECT_EQ(openedShotSid().value(), "someshot0001");
  preferences.setString(kActivePlanSidKey, "");
  EXPECT_FALSE(readActivePlan());
  EXPECT_FALSE(activePlanNotifier().value());
}

TEST_F(WorkingSession, AStaleLoadIsDropped) {
  runTask(userDataSyncService().savePlanRecord(json{{"title", "First"}}.dump(), "firstplan000"));
  runTask(userDataSyncService().savePlanRecord(json{{"title", "Second"}}.dump(), "secondplan00"));
  // Taking a second number makes the first one stale, as happens when a user opens another plan
  // while one is still loading.
  const std::int64_t first = nextPlanGeneration();
  const std::int64_t second = nextPlanGeneration();
  // isCurrentLoad returns a check to be called later, so a load can ask again after each wait
  // whether it is still the newest.
  const auto isFirstCurrent = isCurrentLoad(first);
  EXPECT_FALSE(isFirstCurrent());
  EXPECT_TRUE(isCurrentLoad(second)());
  // The stale load finishes first and must leave both the notifier and the stored sid unset; only
  // the load with the current number may set them.
  runTask(openStoredPlan(store(), first, *stored("firstplan000"), usualPlanningTimeSetter()));
  EXPECT_FALSE(activePlanNotifier().value());
  EXPECT_FALSE(platform::Preferences::instance().getString(kActivePlanSidKey));
  runTask(openStoredPlan(store(), second, *stored("secondplan00"), usualPlanningTimeSetter()));
  ASSERT_TRUE(activePlanNotifier().value());
  EXPECT_EQ(activePlanNotifier().value()->sid, "secondplan00");
  EXPECT_EQ(platform::Preferences::instance().getString(kActivePlanSidKey), "secondplan00");
}

TEST_F(WorkingSession, ShotCountAndTitleAreRefreshed) {
  runTask(userDataSyncService().savePlanRecord(json{{"title", "Lofoten"}}.dump(), "lofotenplan0"));
  // Shots are plan records that name their plan in parentSid. Two of them point at "lofotenplan0",
  // which gives the count of 2 after the refresh.
  for (const char* shot : {"lofotenshot1", "lofotenshot2"}) {
    runTask(userDataSyncService().savePlanRecord(json{{"title", "s"}, {"parentSid", "lofotenplan0"}}.dump(), shot));
  }
  // Passing the current generation keeps this call from being dropped as stale.
  runTask(setActivePlan("lofotenplan0", "Lofoten", currentPlanGeneration()));
  runTask(refreshActivePlanTitle());
  ASSERT_TRUE(activePlanNotifier().value());
  EXPECT_EQ(activePlanNotifier().value()->shotCount, 2);
}

TEST(PlanLinks, SidOfAPlanLink) {
  // Scheme and host are matched without regard to case, and the host must be exactly "plan", so
  // "plans" is refused. The sid may stand anywhere in the query, ends before "&" or "#", and is
  // percent-decoded: "a%20b#top" gives "a b".
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"ORVANE://PLAN?sid=abc", "abc"},
      {"orvaneearth://plan?sid=k2x9&x=1", "k2x9"},
      {"ORVANE://Plan?x=1&sid=a%20b#top", "a b"},
      {"orvane://plans?sid=abc", std::nullopt},
      {"orvane://plan?sid=", std::nullopt},
      {"orvane://plan", std::nullopt},
      {"https://plan?sid=abc", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [uri, sid] : cases) EXPECT_EQ(planLinkSid(uri), sid) << uri;
}

TEST(PlanShots, ParentSidAndDates) {
  struct Case {
    std::optional<std::string> column;
    std::string data;
    std::optional<std::string> parent;
  };
  // A column with text wins; a blank one falls back to parentSid in the data, which is trimmed, so
  // " p2 " gives "p2". The word parentSid as a mere value, or inside text that is not JSON, gives
  // no parent and no exception.
  const Case cases[] = {
      {"p1", "{}", "p1"},
      {"  ", R"({"parentSid":"p3"})", "p3"},
      {"", R"({"parentSid":" p2 "})", "p2"},
      {std::nullopt, R"({"parentSid":"  "})", std::nullopt},
      {std::nullopt, R"({"title":"parentSid"})", std::nullopt},
      {std::nullopt, "not json \"parentSid\"", std::nullopt},
  };
  for (const Case& c : cases) {
    UserDataItem item;
    item.parentSid = c.column;
    item.data = c.data;
    EXPECT_EQ(shotParentSid(item), c.parent) << c.data;
  }
  EXPECT_EQ(formatYmdDate(base::DateTime::fromMillisecondsSinceEpoch(0, true)), "1970-01-01");
  // This instant is 2024-06-10 06:13:20 UTC, so the month shows the padding to two digits.
  EXPECT_EQ(formatYmdDate(base::DateTime::fromMillisecondsSinceEpoch(1718000000000, true)), "2024-06-10");
}

}  // namespace
}  // namespace orvane::user_data
