// The current plan as sharing and feedback read it: the snapshot of the
// planning state into the active plan or the session autosave item, and the
// plan attachment made from it.
#include "community/feedback/current_plan.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "community/feedback/feedback_attachments.h"
#include "map/state/home_map_camera_state.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/items/user_data_items.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/working_session.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Reads the plan back from the store, so the tests see what was really written and not what a call
// returned. An unknown sid gives a null json.
json storedPlan(std::string_view sid) {
  user_data::UserDataStore& store = *runTask(user_data::userDataSyncService().getUserDataStore());
  const auto item = user_data::readStoredItem(store, user_data::OrvaneUserDataKind::plan, sid);
  return item ? json::parse(item->data) : json();
}

class CurrentPlanTest : public ::testing::Test {
 protected:
  // The active plan outlives a single test. One left open would receive the next test's snapshot
  // instead of the autosave item, so it is closed on both sides.
  void SetUp() override { runTask(user_data::closeActivePlan()); }
  void TearDown() override {
    runTask(user_data::closeActivePlan());
    map::homeMapCameraState().cameraFocalMm.setValue(50);
  }
  // As a member, the port is filled before SetUp runs and stays filled until after TearDown.
  orvane::testing::ScopedPortFill<user_data::PlanOpeningPort> opening{
      user_data::planOpeningPort, [](user_data::PlanOpeningPort& p) { p.setActivePlan = &user_data::setActivePlan; }};
};

TEST_F(CurrentPlanTest, WithoutAnActivePlanTheStateIsSavedAsTheAutosaveItemTitledCurrent) {
  map::homeMapCameraState().cameraFocalMm.setValue(135);
  const user_data::UserDataItem saved = runTask(snapshotCurrentPlan());
  EXPECT_EQ(saved.sid, user_data::kSessionAutosaveSid);
  const json plan = storedPlan(user_data::kSessionAutosaveSid);
  EXPECT_EQ(plan["title"], "current");
  EXPECT_FALSE(user_data::activePlanNotifier().value()) << "the snapshot does not become the active plan";
}

TEST_F(CurrentPlanTest, WithAnActivePlanTheStateGoesIntoItUnderItsTitle) {
  // The stored record holds nothing but a title, so a modifiedAt found later can only come from
  // the snapshot. The record and the active plan must share one sid for the snapshot to land in
  // it.
  runTask(user_data::userDataSyncService().savePlanRecord(json{{"title", "Eiger / north: face"}}.dump(), "eigerplan000"));
  runTask(user_data::setActivePlan("eigerplan000", "Eiger / north: face", user_data::currentPlanGeneration()));
  const user_data::UserDataItem saved = runTask(snapshotCurrentPlan());
  EXPECT_EQ(saved.sid, "eigerplan000");
  EXPECT_TRUE(storedPlan("eigerplan000")["modifiedAt"].is_number_integer()) << "saved as that plan";
  EXPECT_EQ(user_data::activePlanNotifier().value()->sid, "eigerplan000");
}

// Runs in three stages whose order matters: no plan, then an active plan without the hook, then
// the same plan with the hook filled.
TEST_F(CurrentPlanTest, TheHookDecidesWhatIsReadAndWithoutItTheActivePlansItemIsRead) {
  // Without the hook and without an active plan: nothing to attach.
  EXPECT_FALSE(runTask(loadCurrentPlanRecord()));
  EXPECT_FALSE(runTask(currentPlanAttachment()));

  // Without the hook the active plan's stored item, as it stands.
  runTask(user_data::userDataSyncService().savePlanRecord(json{{"title", "Dunes"}}.dump(), "dunesplan000"));
  runTask(user_data::setActivePlan("dunesplan000", "Dunes", user_data::currentPlanGeneration()));
  const auto stored = runTask(loadCurrentPlanRecord());
  ASSERT_TRUE(stored);
  // Exact equality shows that reading without the hook saves nothing first; a snapshot would have
  // added modifiedAt.
  EXPECT_EQ(json::parse(stored->data), (json{{"title", "Dunes"}}));

  // With the hook (start-up fills it) the planning state is saved first.
  orvane::testing::ScopedPortFill<FeedbackCurrentPlanPort> hook{
      feedbackCurrentPlanPort, [](FeedbackCurrentPlanPort& p) { p.snapshotCurrentPlan = [] { return snapshotCurrentPlan(); }; }};
  // The hook now saves into the active plan before the attachment is made. The name still comes
  // from the title "Dunes", and the bytes must equal the stored item read again afterwards.
  const auto attachment = runTask(currentPlanAttachment());
  ASSERT_TRUE(attachment);
  EXPECT_EQ(attachment->name, "Dunes.ruv");
  EXPECT_EQ(attachment->mediaType, "application/json");
  const json attached = json::parse(*attachment->bytes);
  EXPECT_TRUE(attached.contains("modifiedAt")) << "the attachment is the plan saved just now";
  EXPECT_EQ(attached, storedPlan("dunesplan000"));
}

}  // namespace
}  // namespace orvane::community
