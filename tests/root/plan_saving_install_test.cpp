/*
 * Saves plans and shots through the registered ports and compares the resulting records as JSON.
 * SetUp registers the plan and map parts into emptied ports, closes the active plan and places the
 * camera pin, whose latitude reaches a saved record as tools.lat1W. Two tests read the result back
 * from the user data store by sid, while the aperture test looks at a record as it is built.
 * Ports, camera state and store are shared by the process, so TearDown restores or closes them.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <nlohmann/json.hpp>

#include "common/settings/exposure_settings.h"
#include "map/selection/user_data_registration.h"
#include "map/state/home_map_camera_state.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/items/user_data_items.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_saving_actions.h"
#include "user_data/plans/plans_registration.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/working_session.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Gives a text in the form of a task, which is how the save action takes the tags. The text is
// passed by value, so the coroutine keeps its own copy for as long as the task lives.
QCoro::Task<std::string> ready(std::string text) { co_return text; }

// The store is asked for anew on each call, because TearDown closes it and a kept reference would
// not carry over to the next test.
user_data::UserDataStore& store() { return *runTask(user_data::userDataSyncService().getUserDataStore()); }

// A missing record gives a null json. Looking up a key in that temporary value gives null again,
// so a comparison with the expected text fails instead of throwing.
json storedJson(const std::string& sid) {
  const auto item = user_data::readStoredItem(store(), user_data::OrvaneUserDataKind::plan, sid);
  return item ? json::parse(item->data) : json();
}

// The plan pill's and the save-shot dialog's saving as start-up wires it:
// the plan writer behind the records port, the store behind it.
class PlanSavingInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    records = user_data::planRecordsPort.exchange(std::nullopt);
    opening = user_data::planOpeningPort.exchange(std::nullopt);
    pins = user_data::planPinsPort.exchange(std::nullopt);
    tides = user_data::planTidesPort.exchange(std::nullopt);
    shell = user_data::homePlanShellPort.exchange(std::nullopt);
    shotList = user_data::planShotListPort.exchange(std::nullopt);
    user_data::registerPlans();
    map::registerUserDataMapViews();
    // With no plan active at the start, the plan that is active at the end of a test is the one it
    // made.
    runTask(user_data::closeActivePlan());
    // This latitude, 61.2, is the value the shot test expects in tools.lat1W.
    map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{61.2, 7.1});
  }
  void TearDown() override {
    runTask(user_data::closeActivePlan());
    map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
    user_data::planRecordsPort.exchange(records);
    user_data::planOpeningPort.exchange(opening);
    user_data::planPinsPort.exchange(pins);
    user_data::planTidesPort.exchange(tides);
    user_data::homePlanShellPort.exchange(shell);
    user_data::planShotListPort.exchange(shotList);
    // The recount that making a plan active starts ends here, and the store
    // of this test's files is not left to the next test.
    orvane::testing::runLoopFor(std::chrono::milliseconds(200));
    user_data::userDataSyncService().closeStoreForTesting();
  }
  // The earlier port contents, held so that TearDown can put them back. A nullopt means the port
  // was empty.
  std::optional<user_data::PlanRecordsPort> records;
  std::optional<user_data::PlanOpeningPort> opening;
  std::optional<user_data::PlanPinsPort> pins;
  std::optional<user_data::PlanTidesPort> tides;
  std::optional<user_data::HomePlanShellPort> shell;
  std::optional<user_data::PlanShotListPort> shotList;
};

TEST_F(PlanSavingInstallTest, TheSaveShotAnswerStoresAShotOfANewPlan) {
  QWidget page;
  // The target has an empty second member and carries the title for the plan still to be made, so
  // one save has to produce two records: the plan Norway and the shot under it.
  user_data::SavePlanAnswer answer{
      .title = "Fjord at dusk",
      .target = {user_data::ShotParentKind::newPlan, {}, std::string("Norway")},
      .priority = 2,
  };
  // The result is the sid of the shot, not of its plan. The plan is found afterwards through the
  // parentSid of the shot.
  const std::optional<std::string> shotSid =
      runTask(user_data::saveCurrentPlanAction(&page, answer, ready("fjord, dusk")));
  ASSERT_TRUE(shotSid);
  const json shot = storedJson(*shotSid);
  EXPECT_EQ(shot["title"], "Fjord at dusk");
  EXPECT_EQ(shot["priority"], 2);
  EXPECT_EQ(shot["tags"], "fjord, dusk");
  EXPECT_EQ(shot["tools"]["lat1W"], 61.2);
  EXPECT_EQ(shot["ephemeris"]["autoUpdateTime"], false) << "a shot never follows now";
  // The conversion to a string throws if parentSid is missing or not text, so a shot without a
  // parent cannot pass.
  const std::string parent = shot["parentSid"];
  EXPECT_EQ(storedJson(parent)["title"], "Norway");
  // The saved shot is opened: its plan is the active one.
  ASSERT_TRUE(user_data::activePlanNotifier().value());
  EXPECT_EQ(user_data::activePlanNotifier().value()->sid, parent);
  EXPECT_EQ(user_data::openedShotSid().value(), *shotSid);
}

TEST_F(PlanSavingInstallTest, ThePillsNewPlanAndRenameGoThroughThePlanRecords) {
  const user_data::PlanRecordsPort& port = user_data::planRecordsPort.get();
  // The functions are checked together before the first call, so an unfilled one ends the test
  // here and is not called.
  ASSERT_TRUE(port.createActivePlan && port.renameStoredPlan && port.saveCurrentViewToPlan && port.newPlanRecord);
  runTask(port.createActivePlan("Glacier"));
  ASSERT_TRUE(port.activePlan());
  // The sid is copied, so the later reads address the same record whatever happens to the active
  // plan's state.
  const std::string sid = port.activePlan()->sid;
  EXPECT_EQ(storedJson(sid)["title"], "Glacier");
  runTask(port.renameStoredPlan(sid, "Glacier tongue"));
  EXPECT_EQ(storedJson(sid)["title"], "Glacier tongue");
  // The working session now goes into that plan.
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{61.3, 7.2});
  // No sid is passed: the view goes into the plan that createActivePlan made active. The stored
  // latitude becomes 61.3, and the title must still be the renamed one, so saving the view may not
  // bring back Glacier.
  runTask(port.saveCurrentViewToPlan());
  EXPECT_EQ(storedJson(sid)["tools"]["lat1W"], 61.3);
  EXPECT_EQ(storedJson(sid)["title"], "Glacier tongue");
}

TEST_F(PlanSavingInstallTest, PlansCarryTheSharedAperture) {
  const user_data::PlanRecordsPort& port = user_data::planRecordsPort.get();
  ASSERT_TRUE(port.newPlanRecord);
  // The aperture is a setting shared by the process, so its value is kept and put back. The check
  // in between is an EXPECT, which lets the restoring line run even when the values differ.
  const double before = common::exposureAperture().value();
  common::exposureAperture().setValue(2.8);
  EXPECT_EQ(port.newPlanRecord("Aperture", 0, "")["tools"]["aperture"], 2.8);
  common::exposureAperture().setValue(before);
}

}  // namespace
}  // namespace orvane::root
