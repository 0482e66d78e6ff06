/*
 * Checks opening a plan from its sid against the shared user data service, with a stored plan and
 * a shot that names it as parent. Opening goes through the plan opening port, which the fixture
 * fills with the real setActivePlan, and shows its result in the active plan notifier, the opened
 * shot sid and the modification stamps of the stored plans. That state is shared by the process,
 * so the fixture deletes its records and clears the active plan after each test.
 */
#include "user_data/plans/open_plan_by_sid.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/items/user_data_items.h"
#include "user_data/plans/ports.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

user_data::UserDataSyncService& service() { return user_data::userDataSyncService(); }

class OpenPlanBySid : public ::testing::Test {
 protected:
  void SetUp() override {
    runTask(service().savePlanRecord(json{{"title", "Valley"}}.dump(), "linkplan0001"));
    runTask(service().savePlanRecord(json{{"title", "Dawn shot"}, {"parentSid", "linkplan0001"}}.dump(),
                                     "linkshot0001"));
  }
  void TearDown() override {
    runTask(service().deletePlanRecord("linkshot0001"));
    runTask(service().deletePlanRecord("linkplan0001"));
    // Without this the next test would start with a plan still active, and the check that a
    // missing plan activates nothing would fail.
    runTask(user_data::clearActivePlan(user_data::currentPlanGeneration()));
  }
  // The modification stamp of the stored plan, 0 when there is none.
  std::int64_t stampOf(const std::string& sid) {
    const auto item = readStoredItem(*runTask(service().getUserDataStore()), OrvaneUserDataKind::plan, sid);
    if (!item) return 0;
    // A stored plan without the stamp also gives 0, so a result above 0 means a record that
    // carries one.
    return json::parse(item->data).value("modifiedAt", std::int64_t{0});
  }
  // The plan opening as start-up fills it.
  orvane::testing::ScopedPortFill<user_data::PlanOpeningPort> opening{
      user_data::planOpeningPort, [](user_data::PlanOpeningPort& p) { p.setActivePlan = &user_data::setActivePlan; }};
};

TEST_F(OpenPlanBySid, AMissingPlanChangesNothing) {
  // Read before and after the failed opening; comparing whole stored items also catches a rewrite
  // that keeps the session the same but changes its other fields.
  const auto autosave = [] {
    return readStoredItem(*runTask(service().getUserDataStore()), OrvaneUserDataKind::plan, kSessionAutosaveSid);
  };
  const auto before = autosave();
  EXPECT_FALSE(runTask(openPlanBySid("noplan000001")));
  EXPECT_FALSE(user_data::activePlanNotifier().value());
  EXPECT_EQ(autosave(), before) << "nothing is saved for a plan that is not there";
}

TEST_F(OpenPlanBySid, TheSessionIsSavedIntoAnotherActivePlanFirst) {
  // The fixture stores no record under this sid, so a stamp above 0 afterwards comes from the
  // steps of this test.
  runTask(user_data::setActivePlan("otherplan001", "Other", user_data::currentPlanGeneration()));
  EXPECT_TRUE(runTask(openPlanBySid("linkplan0001")));
  const std::int64_t saved = stampOf("otherplan001");
  EXPECT_GT(saved, 0) << "the session went into the plan active before";
  ASSERT_TRUE(user_data::activePlanNotifier().value());
  EXPECT_EQ(user_data::activePlanNotifier().value()->sid, "linkplan0001");

  // A shot of the active plan opens without saving the session over it.
  const std::int64_t planStamp = stampOf("linkplan0001");
  EXPECT_TRUE(runTask(openPlanBySid("linkshot0001")));
  EXPECT_EQ(stampOf("linkplan0001"), planStamp);
  EXPECT_EQ(user_data::activePlanNotifier().value()->sid, "linkplan0001");
  EXPECT_EQ(user_data::openedShotSid().value(), "linkshot0001");
}

}  // namespace
}  // namespace orvane::user_data
