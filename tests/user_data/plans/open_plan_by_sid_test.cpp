#include "user_data/plans/open_plan_by_sid.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/ports.h"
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
    runTask(user_data::clearActivePlan(user_data::currentPlanGeneration()));
  }
  int sessionSaves = 0;
  orvane::testing::ScopedPortFill<PlanRecordsPort> records{planRecordsPort, [this](PlanRecordsPort& p) {
    p.saveCurrentViewToPlan = [this]() -> QCoro::Task<> {
      ++sessionSaves;
      co_return;
    };
  }};
  // The plan opening as start-up fills it.
  orvane::testing::ScopedPortFill<user_data::PlanOpeningPort> opening{
      user_data::planOpeningPort, [](user_data::PlanOpeningPort& p) { p.setActivePlan = &user_data::setActivePlan; }};
};

TEST_F(OpenPlanBySid, AMissingPlanChangesNothing) {
  EXPECT_FALSE(runTask(openPlanBySid("noplan000001")));
  EXPECT_FALSE(user_data::activePlanNotifier().value());
  EXPECT_EQ(sessionSaves, 0);
}

TEST_F(OpenPlanBySid, TheSessionIsSavedIntoAnotherActivePlanFirst) {
  runTask(user_data::setActivePlan("otherplan001", "Other", user_data::currentPlanGeneration()));
  EXPECT_TRUE(runTask(openPlanBySid("linkplan0001")));
  EXPECT_EQ(sessionSaves, 1);
  ASSERT_TRUE(user_data::activePlanNotifier().value());
  EXPECT_EQ(user_data::activePlanNotifier().value()->sid, "linkplan0001");

  // A shot of the active plan opens without saving the session over it.
  EXPECT_TRUE(runTask(openPlanBySid("linkshot0001")));
  EXPECT_EQ(sessionSaves, 1);
  EXPECT_EQ(user_data::activePlanNotifier().value()->sid, "linkplan0001");
  EXPECT_EQ(user_data::openedShotSid().value(), "linkshot0001");
}

}  // namespace
}  // namespace orvane::user_data
